#pragma once
// `storygame lint` and `storygame schema`.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace sg {

struct LintOptions {
    std::string content;
    std::vector<std::string> sceneFiles;
    std::string days;  // "1-14": print the days table for that range of days
};
int RunLint(const LintOptions& options);
CLI::App* AddLintCommand(CLI::App& root, LintOptions& options, int& exitCode);

// The JSON Schema of the scene format, generated from the registry.
std::string SceneSchema();
CLI::App* AddSchemaCommand(CLI::App& root, int& exitCode);

// `storygame odds`: the gacha's odds, printed from the tables the draw reads.
CLI::App* AddOddsCommand(CLI::App& root, int& exitCode);

CLI::App* AddSoakCommand(CLI::App& root, int& exitCode);

}  // namespace sg
