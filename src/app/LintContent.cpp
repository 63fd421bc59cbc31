// Lint's checks of the content as a whole: scene files that the build list does not name, and
// build scenes that nothing reachable from the first scene opens.
#include "app/LintContent.h"

#include <algorithm>
#include <deque>

#include "platform/core/Scene.h"

namespace sg::lint {

namespace fs = std::filesystem;

// Both sides are compared as canonical paths, so a build entry spelled another way, such as with
// "..", still matches its file. Only the folder itself is read, not its subfolders.
std::vector<fs::path> UnlistedSceneFiles(const SceneManagerState& scenes) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::path folder = scenes.contentFolder() / "scenes";
    if (!fs::is_directory(folder, ec)) return out;
    std::vector<fs::path> listed;
    for (const SceneInfo& s : scenes.build()) listed.push_back(fs::weakly_canonical(s.file, ec));
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".json" && ext != ".jsonc")) continue;
        fs::path canonical = fs::weakly_canonical(e.path(), ec);
        if (std::find(listed.begin(), listed.end(), canonical) == listed.end())
            out.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the result the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Walks breadth first from the first build scene along `opens`, then warns on the entries the walk
// missed. If the first scene opens B and B opens C, all three are reached, while a D that only
// opens itself gets a warning.
void CheckReachable(const SceneManagerState& scenes,
                    const std::map<std::string, std::set<std::string>>& opens,
                    const Report& report) {
    const std::vector<SceneInfo>& build = scenes.build();
    if (build.empty()) return;
    std::set<std::string> reached{build.front().name};
    std::deque<std::string> next{build.front().name};
    while (!next.empty()) {
        std::string scene = next.front();
        next.pop_front();
        auto it = opens.find(scene);
        // A name without an entry in `opens` still counts as reached but leads no further.
        if (it == opens.end()) continue;
        // Only a newly inserted name is queued, so scenes that open each other cannot keep the
        // walk going forever.
        for (const std::string& to : it->second)
            if (reached.insert(to).second) next.push_back(to);
    }
    // Each warning points at the scene's entry in the build list.
    json::Document doc;
    json::ParseError error;
    bool parsed = json::Document::ParseFile(scenes.contentFolder() / "build.json", doc, error);
    const json::Node* list = parsed ? doc.root().Find("scenes") : nullptr;
    for (const SceneInfo& s : build) {
        if (reached.count(s.name)) continue;
        std::string where = (scenes.contentFolder() / "build.json").string();
        // Without a parsed list, or with an index outside it, the warning names build.json alone.
        if (list && s.buildIndex >= 0 && static_cast<size_t>(s.buildIndex) < list->Size())
            where = doc.Where(list->Items()[static_cast<size_t>(s.buildIndex)].offset());
        report(Severity::Warning, where + ": scene '" + s.name +
                                      "' is in the build list, but nothing reachable from the "
                                      "first scene '" +
                                      build.front().name + "' opens it");
    }
}

}  // namespace sg::lint
