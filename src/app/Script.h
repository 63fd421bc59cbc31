#pragma once
// The input script of `storygame play`: one command per line,
//   at SECONDS COMMAND    (seconds since launch, unscaled)
//   frame N COMMAND       (before frame N runs; frames count from 1)
// `#` starts a comment. See README.md for the commands.
#include <string>
#include <vector>

namespace sg {

struct ScriptCommand {
    int line = 0;
    bool byFrame = false;
    double seconds = 0;
    long long frame = 0;
    std::string verb;
    std::vector<std::string> args;  // the rest of the line, split on blanks
    std::string rest;               // the rest of the line after the verb, as written
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses the whole script; false with the first error (line number and what is wrong).
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);
bool ParseScriptFile(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace sg
