#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/PlayCommand.h"
#include "app/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

int RunLint(const LintOptions& o) {
    RegisterAllTypes();
    StreamSink out(stderr, LogLevel::Warning);
    Logger::Instance().AddSink(&out);
    int errors = 0;
    {
        World world;
        SceneManagerState& scenes = world.scenes();
        std::string content = o.content.empty() ? DefaultContentFolder() : o.content;
        bool ok = scenes.LoadContent(content);
        errors += scenes.contentErrors();
        if (ok) {
            for (const SceneInfo& s : std::vector<SceneInfo>(scenes.build())) errors += scenes.Check(s.name);
        }
        for (const std::string& f : o.sceneFiles) {
            std::string name;
            int before = scenes.contentErrors();
            if (scenes.AddExternalScene(f, name)) errors += scenes.Check(name);
            else errors += scenes.contentErrors() - before;
        }
        std::printf("%d problem%s found\n", errors, errors == 1 ? "" : "s");
    }
    Logger::Instance().RemoveSink(&out);
    return errors == 0 ? 0 : 1;
}

CLI::App* AddLintCommand(CLI::App& root, LintOptions& o, int& exitCode) {
    CLI::App* lint = root.add_subcommand("lint", "Check the content (build list, scenes, assets, templates)");
    lint->add_option("--content", o.content, "Content folder (default: the built-in content)");
    lint->add_option("scene-files", o.sceneFiles, "Further scene files to check");
    lint->callback([&o, &exitCode] { exitCode = RunLint(o); });
    return lint;
}

}  // namespace sg
