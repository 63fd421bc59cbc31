#pragma once
// The input script of `storygame play`: one command per line,
//   at SECONDS COMMAND    (seconds since launch, unscaled)
//   frame N COMMAND       (before frame N runs; frames count from 1)
// `#` starts a comment. A word in double quotes may hold blanks and `#` ("Mouse X",
// "Main Camera"); inside quotes \" and \\ stand for " and \. See README.md for the commands.
#include <string>
#include <vector>

namespace sg {

struct ScriptCommand {
    int line = 0;
    bool byFrame = false;
    double seconds = 0;
    long long frame = 0;
    std::string verb;
    // The words after the verb, quotes removed. For pref-string: the key and the value (the one
    // word given, or the rest of the line as written).
    std::vector<std::string> args;
    std::string rest;  // the rest of the line after the verb, as written
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses the whole script; false with the first error (line number and what is wrong). Button,
// axis and key names are checked against the input module's names.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);
bool ParseScriptFile(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace sg
