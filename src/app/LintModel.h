#pragma once
// What lint knows of one scene: the objects the loader made of it, each matched with the place
// in a file where it and its components are written (the scene file, or the file of a template
// it copies), and the ids that each file's references name. The checks read values from the
// built components and report at the place the value is written.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace sg {

class Component;
class GameObject;
class SceneManagerState;
class World;
struct TemplateScope;
struct TypeInfo;

namespace lint {

enum class Severity { Hint, Warning, Error };

// Receives each finding; the text starts with "file:line:column: ".
using Report = std::function<void(Severity, const std::string& text)>;

// A template as a file writes it, with where its own template names are looked up.
struct TemplateSource {
    const json::Document* doc = nullptr;
    const json::Node* node = nullptr;
    std::string id;
    bool sceneLocal = false;  // from the scene's own "templates" (else a shared template file)
};

// The ids of one file's objects: a scene, or one placed copy of a template.
struct IdScope {
    std::map<std::string, size_t, std::less<>> ids;  // object index
};

struct ModelComponent {
    Component* component = nullptr;  // the built component; null when none matched
    const TypeInfo* type = nullptr;
    const json::Document* doc = nullptr;
    const json::Node* node = nullptr;  // the { "component": ... } entry
    const IdScope* ids = nullptr;      // where its { "ref": id } values are looked up
    bool sceneLocalTemplates = true;   // whether its { "template": id } values see the scene's own
};

struct ModelObject {
    GameObject* object = nullptr;  // the built object; null when none matched
    std::string name;
    const json::Document* doc = nullptr;  // where it is placed
    const json::Node* node = nullptr;
    int parent = -1;  // index of the parent object, -1 at the root
    std::vector<ModelComponent> components;
};

class SceneModel {
public:
    // Reads the scene file of `scene` with the shared templates of `scenes` and matches it with
    // the objects the loader made of it: the first objects of `world`, in creation order.
    bool Read(SceneManagerState& scenes, const std::string& scene,
              const std::filesystem::path& file, World& world);
    // The same for a file already parsed.
    void Read(SceneManagerState& scenes, const std::string& scene,
              std::shared_ptr<const json::Document> doc, World& world);

    const std::string& name() const { return name_; }
    const json::Document& doc() const { return *doc_; }
    std::vector<ModelObject>& objects() { return objects_; }
    const std::vector<ModelObject>& objects() const { return objects_; }
    std::string PathOf(size_t index) const;

    // The object that `{ "ref": id }` written in `c` names, or null.
    const ModelObject* Resolve(const ModelComponent& c, const json::Node& ref) const;
    // The template that `{ "template": id }` written in `c` names.
    bool FindTemplate(const ModelComponent& c, std::string_view id, TemplateSource& out) const;
    // The model entry of a built component, or null.
    const ModelComponent* Find(const Component* c) const;
    const ModelObject* ObjectOf(const GameObject* go) const;
    // The shared templates the scene places (copies of them are among its objects).
    const std::set<std::string>& placedTemplates() const { return placed_; }

    // The field's value as the entry writes it, or null when the field keeps its default.
    static const json::Node* FieldNode(const ModelComponent& c, std::string_view field);
    // "file:line:column" of the field's value, or of the component's entry when it is not written.
    static std::string Where(const ModelComponent& c, std::string_view field = {});
    static std::string Where(const json::Document& doc, const json::Node& node);

private:
    int Walk(const json::Document& doc, const json::Node& n, bool sceneLocal, IdScope& ids,
             int parent, bool templateRoot);
    void Match(World& world);

    std::string name_;
    std::shared_ptr<const json::Document> doc_;
    std::shared_ptr<TemplateScope> shared_;
    std::map<std::string, TemplateSource, std::less<>> local_;
    std::vector<ModelObject> objects_;
    std::vector<std::unique_ptr<IdScope>> scopes_;
    std::vector<const json::Node*> expanding_;
    std::map<const Component*, const ModelComponent*> byComponent_;
    std::map<const GameObject*, size_t> byObject_;
    std::set<std::string> placed_;
};

}  // namespace lint
}  // namespace sg
