#pragma once
// Scenes as data: the build list, scene files, templates and shared assets, and the loader that
// opens a scene by name or build index at the end of the frame. Behaviours use the
// SceneManager facade.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/json/Json.h"
#include "platform/math/Math.h"

namespace sg {

class World;
class GameObject;
class Transform;

struct SceneInfo {
    std::string name;
    std::filesystem::path file;
    int buildIndex = -1;  // -1: a scene file given outside the build
};

// The active scene as behaviours see it.
struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return !name.empty(); }
};

// A background load: held back (allowSceneActivation false) it stops at progress 0.9.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

struct TemplateScope;

// A template object: a description from a scene's "templates" or a shared template file.
class Template : public Asset {
public:
    std::shared_ptr<const json::Document> document;
    const json::Node* node = nullptr;
    // Where its own references look for assets and templates. Not owning: scopes own their
    // templates, and the scene manager owns the scopes for the world's lifetime.
    std::weak_ptr<TemplateScope> scope;
    // Mistakes inside it already logged for copies made while the game runs: a spawner that
    // makes copies every frame reports each once, not once a copy.
    mutable std::unordered_set<std::string> reported;
};

// Ids visible to one file: its own assets and templates, then the shared ones.
struct TemplateScope {
    std::string file;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates;
    std::shared_ptr<TemplateScope> parent;
    std::shared_ptr<Asset> FindAsset(std::string_view id) const;
    std::shared_ptr<Template> FindTemplate(std::string_view id) const;
};

class SceneManagerState {
public:
    explicit SceneManagerState(World& world);
    ~SceneManagerState();

    // Reads build.json, the asset files and the template files of a content folder. Returns
    // false (with every error logged) when a file cannot be parsed.
    bool LoadContent(const std::filesystem::path& folder);
    // Adds a scene file outside the build; named by its "name" field or its file name.
    bool AddExternalScene(const std::filesystem::path& file, std::string& name);

    // Opens at the end of the frame (single mode). Unknown names are reported; the current
    // scene stays.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Opens now (launch, tests). False when the scene is unknown or its file is broken.
    bool OpenNow(const std::string& name);
    // Parses `text` as a scene named `sceneName` and opens it now, replacing the loaded scene
    // (tests and tools). False when the text does not parse.
    bool OpenFromText(std::string text, const std::string& sceneName);
    // Builds the objects of a scene document into the world (used by OpenNow and tests).
    bool Build(const std::shared_ptr<const json::Document>& doc, const std::string& sceneName,
               bool wake = true);
    // Builds a scene without waking anything, then removes it: reports its authoring errors
    // (the linter). Returns the number of errors found.
    int Check(const std::string& name);

    Scene GetActiveScene() const { return active_; }
    const std::vector<SceneInfo>& build() const { return build_; }
    const SceneInfo* Find(const std::string& name) const;
    const std::filesystem::path& contentFolder() const { return folder_; }
    std::shared_ptr<TemplateScope> sharedScope() const { return shared_; }
    bool hasPending() const { return !pending_.empty(); }
    int contentErrors() const { return contentErrors_; }
    int parseFailures() const { return parseFailures_; }  // files that are not valid JSON
    int loadCount() const { return loadCount_; }          // scenes opened so far

    // Called by the world at the end of the frame.
    void ApplyPending();

    GameObject* InstantiateTemplate(const Template& t, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation);

private:
    std::shared_ptr<const json::Document> Parse(const std::filesystem::path& file);
    bool LoadAssetFile(const std::filesystem::path& file);
    void ReadScopeSections(const std::shared_ptr<const json::Document>& doc,
                           const std::shared_ptr<TemplateScope>& scope);

    World& world_;
    std::filesystem::path folder_;
    std::vector<SceneInfo> build_;
    std::vector<SceneInfo> external_;
    std::shared_ptr<TemplateScope> shared_;
    std::map<std::string, std::shared_ptr<const json::Document>> parsed_;
    std::string pending_;
    Scene active_;
    int contentErrors_ = 0;
    int parseFailures_ = 0;
    int loadCount_ = 0;
    std::vector<std::shared_ptr<const json::Document>> keepAlive_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::map<const json::Document*, std::shared_ptr<TemplateScope>> sceneScopes_;
};

struct SceneManager {
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // Whether `name` is a scene of the build list (the only scenes that can be opened).
    static bool IsInBuild(const std::string& name);
};

}  // namespace sg
