#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/Commands.h"
#include "app/PlayCommand.h"
#include "app/Registration.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace sg {

namespace {

namespace fs = std::filesystem;

// What lint found, in the order found. A problem in a shared file (a template, an asset file) is
// met once per scene that uses it: it is kept once, with the scenes.
class Findings {
public:
    void Add(LogLevel level, const std::string& text, const std::string& sceneFile,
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
        int errors = 0, warnings = 0;
        for (const Item& i : items_) {
            std::string line = std::string(LogLevelName(i.level)) + ": " + i.text;
            if (!i.scenes.empty()) {
                line += i.scenes.size() == 1 ? " (in scene " : " (in scenes ";
                for (size_t s = 0; s < i.scenes.size(); ++s) line += (s ? ", " : "") + i.scenes[s];
                line += ")";
            }
            std::fprintf(out, "%s\n", line.c_str());
            (i.level == LogLevel::Error ? errors : warnings) += 1;
        }
        std::fprintf(out, "%d problem%s found", errors, errors == 1 ? "" : "s");
        if (warnings) std::fprintf(out, ", %d warning%s", warnings, warnings == 1 ? "" : "s");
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
        LogLevel level;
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
        if (e.level >= LogLevel::Warning) findings_.Add(e.level, e.text, sceneFile, scene);
    }
    std::string sceneFile;
    std::string scene;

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

}  // namespace

int RunLint(const LintOptions& o) {
    RegisterAllTypes();
    Findings findings;
    {
        FindingsSink sink(findings);
        World world;
        SceneManagerState& scenes = world.scenes();
        std::string content = o.content.empty() ? DefaultContentFolder() : o.content;
        bool ok = scenes.LoadContent(content);
        std::vector<fs::path> keyFiles = SharedFiles(content);
        auto check = [&](const std::string& name) {
            const SceneInfo* info = scenes.Find(name);
            sink.sceneFile = info ? info->file.string() : "";
            sink.scene = name;
            scenes.Check(name);
            if (info) keyFiles.push_back(info->file);
            sink.sceneFile.clear();
            sink.scene.clear();
        };
        if (ok) {
            for (const SceneInfo& s : std::vector<SceneInfo>(scenes.build())) check(s.name);
        }
        for (const std::string& f : o.sceneFiles) {
            std::string name;
            if (scenes.AddExternalScene(f, name)) check(name);
        }
        for (const fs::path& f : keyFiles) CheckKeyPropertiesOfFile(f);
    }
    return findings.Print(stdout) == 0 ? 0 : 1;
}

CLI::App* AddLintCommand(CLI::App& root, LintOptions& o, int& exitCode) {
    CLI::App* lint =
        root.add_subcommand("lint", "Check the content (build list, scenes, assets, templates)");
    lint->add_option("--content", o.content, "Content folder (default: the built-in content)");
    lint->add_option("scene-files", o.sceneFiles, "Further scene files to check");
    lint->callback([&o, &exitCode] { exitCode = RunLint(o); });
    return lint;
}

}  // namespace sg
