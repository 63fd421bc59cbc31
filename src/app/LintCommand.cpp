#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/Commands.h"
#include "app/LintChecks.h"
#include "app/LintContent.h"
#include "app/LintDays.h"
#include "app/LintRun.h"
#include "app/PlayCommand.h"
#include "app/Registration.h"
#include "app/Session.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace sg {

namespace {

namespace fs = std::filesystem;

using lint::Severity;

const char* SeverityName(Severity s) {
    switch (s) {
        case Severity::Hint:
            return "hint";
        case Severity::Warning:
            return "warning";
        case Severity::Error:
            return "error";
    }
    return "error";
}

// What lint found, in the order found. A problem in a shared file (a template, an asset file) is
// met once per scene that uses it: it is kept once, with the scenes.
class Findings {
public:
    void Add(Severity level, const std::string& text, const std::string& sceneFile,
             const std::string& scene) {
        bool shared = !sceneFile.empty() && text.rfind(sceneFile + ":", 0) != 0;
        // The same template line reads the same in every scene but for where the copy sits.
        std::string key = shared ? WithoutObjectPaths(text) : text;
        auto [it, added] = index_.emplace(key, items_.size());
        if (added) items_.push_back({level, text, {}});
        Item& item = items_[it->second];
        if (shared && std::find(item.scenes.begin(), item.scenes.end(), scene) == item.scenes.end())
            item.scenes.push_back(scene);
    }

    // Prints every finding and the count on `out`; returns the number of errors.
    int Print(std::FILE* out) const {
        int errors = 0, warnings = 0, hints = 0;
        for (const Item& i : items_) {
            std::string line = std::string(SeverityName(i.level)) + ": " + i.text;
            if (!i.scenes.empty()) {
                line += i.scenes.size() == 1 ? " (in scene " : " (in scenes ";
                for (size_t s = 0; s < i.scenes.size(); ++s) line += (s ? ", " : "") + i.scenes[s];
                line += ")";
            }
            std::fprintf(out, "%s\n", line.c_str());
            (i.level == Severity::Error     ? errors
             : i.level == Severity::Warning ? warnings
                                            : hints) += 1;
        }
        std::fprintf(out, "%d problem%s found", errors, errors == 1 ? "" : "s");
        if (warnings) std::fprintf(out, ", %d warning%s", warnings, warnings == 1 ? "" : "s");
        if (hints) std::fprintf(out, ", %d hint%s", hints, hints == 1 ? "" : "s");
        std::fprintf(out, "\n");
        return errors;
    }

private:
    // "object 'Hall/Lamp'" becomes "object".
    static std::string WithoutObjectPaths(const std::string& text) {
        static const std::string kObject = "object '";
        std::string out;
        size_t from = 0;
        for (size_t at; (at = text.find(kObject, from)) != std::string::npos;) {
            size_t close = text.find('\'', at + kObject.size());
            if (close == std::string::npos) break;
            out.append(text, from, at - from).append("object");
            from = close + 1;
        }
        return out.append(text, from, std::string::npos);
    }
    struct Item {
        Severity level;
        std::string text;
        std::vector<std::string> scenes;
    };
    std::vector<Item> items_;
    std::map<std::string, size_t> index_;
};

// Routes the log into the findings, naming the scene being checked.
class FindingsSink : public LogSink {
public:
    explicit FindingsSink(Findings& f) : findings_(f) { Logger::Instance().AddSink(this); }
    ~FindingsSink() override { Logger::Instance().RemoveSink(this); }
    FindingsSink(const FindingsSink&) = delete;
    FindingsSink& operator=(const FindingsSink&) = delete;
    void Write(const LogEntry& e) override {
        if (e.level < LogLevel::Warning || muted) return;
        findings_.Add(e.level == LogLevel::Error ? Severity::Error : Severity::Warning, e.text,
                      sceneFile, scene);
    }
    // Adds a finding of lint's own checks for the scene being checked.
    void Add(Severity level, const std::string& text) {
        findings_.Add(level, text, sceneFile, scene);
    }
    std::string sceneFile;
    std::string scene;
    bool muted = false;  // what runs to show the days is not lint's to report

private:
    Findings& findings_;
};

// Warns on a key property naming a key that no module declares: the game would read and write a
// key of its own, most likely a misspelling.
void CheckKeyProperties(const json::Document& doc, const json::Node& node) {
    if (node.IsArray()) {
        for (const json::Node& n : node.Items()) CheckKeyProperties(doc, n);
        return;
    }
    if (!node.IsObject()) return;
    const Registry& registry = Registry::Instance();
    const json::Node* typeName = node.Find("component");
    const TypeInfo* type =
        typeName && typeName->IsString() ? registry.Find(typeName->AsString()) : nullptr;
    for (const json::Member& m : node.Members()) {
        const FieldInfo* field = type ? type->FindField(m.key) : nullptr;
        if (!field || !field->prefKey() || !m.value.IsString()) {
            CheckKeyProperties(doc, m.value);
            continue;
        }
        std::string key(m.value.AsString());
        if (registry.FindPrefKey(key)) continue;
        std::vector<std::string> declared;
        for (const auto& module : registry.modules())
            for (const PrefKeyInfo& k : module->prefKeys) declared.push_back(k.key);
        std::string close = ClosestName(key, declared);
        Debug::LogWarning(doc.Where(m.value.offset()) + ": component " + type->name + ", field '" +
                          field->name + "': no module declares the key '" + key + "'" +
                          (close.empty() ? "" : " (did you mean '" + close + "'?)"));
    }
}

void CheckKeyPropertiesOfFile(const fs::path& file) {
    json::Document doc;
    json::ParseError error;
    // A file that does not parse has been reported by the scene check.
    if (json::Document::ParseFile(file, doc, error)) CheckKeyProperties(doc, doc.root());
}

std::vector<fs::path> SharedFiles(const fs::path& content) {
    std::vector<fs::path> files;
    for (const char* sub : {"assets", "templates"}) {
        std::error_code ec;
        if (!fs::is_directory(content / sub, ec)) continue;
        for (const auto& e : fs::directory_iterator(content / sub, ec)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".json" || ext == ".jsonc"))
                files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Builds a scene the way lint sees it (made, never woken), reports what the loader finds and
// what lint's own checks find, and notes the scenes it opens and the templates it places.
void CheckDocument(World& world, FindingsSink& sink, const std::string& name,
                   const std::shared_ptr<const json::Document>& doc, std::set<std::string>* opened,
                   std::set<std::string>& placed) {
    SceneManagerState& scenes = world.scenes();
    scenes.Build(doc, name, false);
    lint::SceneModel model;
    model.Read(scenes, name, doc, world);
    lint::CheckScene(
        model, scenes, [&sink](Severity s, const std::string& text) { sink.Add(s, text); }, opened);
    placed.insert(model.placedTemplates().begin(), model.placedTemplates().end());
    world.DestroySceneObjects();
}

void CheckSceneFile(World& world, FindingsSink& sink, const std::string& name, const fs::path& file,
                    std::set<std::string>* opened, std::set<std::string>& placed) {
    sink.sceneFile = file.string();
    sink.scene = name;
    auto doc = std::make_shared<json::Document>();
    json::ParseError error;
    if (json::Document::ParseFile(file, *doc, error))
        CheckDocument(world, sink, name, doc, opened, placed);
    else
        Debug::LogError(error.Describe());
    sink.sceneFile.clear();
    sink.scene.clear();
}

// A shared template that no scene places is only ever spawned: it is checked as a scene of
// one copy, so that its problems show before the game spawns it.
void CheckSpawnedTemplates(World& world, FindingsSink& sink, std::set<std::string>& placed) {
    std::vector<std::string> ids;
    for (const auto& [id, t] : world.scenes().sharedScope()->templates)
        if (!placed.count(id)) ids.push_back(id);
    for (const std::string& id : ids) {
        auto doc = std::make_shared<json::Document>();
        json::ParseError error;
        nlohmann::json text = {{"objects", {{{"template", id}}}}};
        if (json::Document::Parse(text.dump(), "template '" + id + "'", *doc, error))
            CheckDocument(world, sink, "", doc, nullptr, placed);
    }
}

}  // namespace

int RunLint(const LintOptions& o) { return RunLint(o, stdout, stderr); }

int RunLint(const LintOptions& o, std::FILE* out, std::FILE* err) {
    RegisterAllTypes();
    lint::DayRange days;
    if (!o.days.empty()) {
        std::string error;
        if (!lint::ParseDayRange(o.days, days, error)) {
            std::fprintf(err, "storygame lint: --days %s\n", error.c_str());
            return 2;
        }
    }
    Findings findings;
    std::string content = o.content.empty() ? DefaultContentFolder() : o.content;
    {
        FindingsSink sink(findings);
        World world;
        SceneManagerState& scenes = world.scenes();
        bool ok = scenes.LoadContent(content);
        std::vector<fs::path> keyFiles = SharedFiles(content);
        std::map<std::string, std::set<std::string>> opens;
        std::set<std::string> placed;  // shared templates some scene places
        auto report = [&sink](Severity s, const std::string& text) { sink.Add(s, text); };
        if (ok) {
            for (const SceneInfo& s : std::vector<SceneInfo>(scenes.build())) {
                CheckSceneFile(world, sink, s.name, s.file, &opens[s.name], placed);
                keyFiles.push_back(s.file);
            }
            // A scene file the build does not name cannot be opened; it is checked all the same.
            for (const fs::path& f : lint::UnlistedSceneFiles(scenes)) {
                report(Severity::Warning,
                       f.string() +
                           ": the scene file is not in the build list, so nothing can "
                           "open it");
                json::Document doc;
                json::ParseError error;
                std::string name = f.stem().string();
                if (json::Document::ParseFile(f, doc, error))
                    if (const json::Node* n = doc.root().Find("name"); n && n->IsString())
                        name = std::string(n->AsString());
                CheckSceneFile(world, sink, name, f, nullptr, placed);
                keyFiles.push_back(f);
            }
            lint::CheckReachable(scenes, opens, report);
        }
        for (const std::string& f : o.sceneFiles) {
            std::string name;
            if (!scenes.AddExternalScene(f, name)) continue;
            CheckSceneFile(world, sink, name, f, nullptr, placed);
            keyFiles.push_back(f);
        }
        if (ok) CheckSpawnedTemplates(world, sink, placed);
        for (const fs::path& f : keyFiles) CheckKeyPropertiesOfFile(f);
        if (ok && !o.days.empty()) {
            sink.muted = true;
            lint::PrintDaysTable(content, days, out, report);
            sink.muted = false;
        }
    }
    return findings.Print(out) == 0 ? 0 : 1;
}

CLI::App* AddLintCommand(CLI::App& root, LintOptions& o, int& exitCode) {
    CLI::App* lint =
        root.add_subcommand("lint", "Check the content (build list, scenes, assets, templates)");
    lint->add_option("--content", o.content, "Content folder (default: the built-in content)");
    lint->add_option("scene-files", o.sceneFiles, "Further scene files to check");
    lint->add_option("--days", o.days,
                     "Print, for each scene, the days of RANGE (e.g. 1-14) on which each object a "
                     "day gate controls is active when the scene starts");
    lint->callback([&o, &exitCode] { exitCode = RunLint(o); });
    return lint;
}

}  // namespace sg
