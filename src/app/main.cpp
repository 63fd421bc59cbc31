// storygame: plays the game headless, checks content, prints the scene schema and edits
// preference files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "app/Commands.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "view/ViewCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"storygame: a third-person story game, headless"};
    app.require_subcommand(1);
    // The exit code and the option structs are handed to the commands by reference, so they are
    // declared here to outlive the parse.
    int exitCode = 0;
    sg::PlayOptions play;
    sg::LintOptions lint;
    sg::AddPlayCommand(app, play, exitCode);
    sg::AddLintCommand(app, lint, exitCode);
    sg::AddSchemaCommand(app, exitCode);
    sg::AddPrefsCommand(app, exitCode);
    sg::AddOddsCommand(app, exitCode);
    sg::AddSoakCommand(app, exitCode);
    sg::AddViewCommands(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help requests derive from ParseError, so they must be caught before it.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        // Nonzero CLI11 codes collapse into one: a missing subcommand, 106 there, ends the program
        // with 2.
        return e.get_exit_code() == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "storygame: %s\n", e.what());
        return 1;
    }
    return exitCode;
}
