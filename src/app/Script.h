#pragma once
// The input script of `storygame play`: one command per line,
//   at SECONDS COMMAND      (seconds since launch, unscaled)
//   frame N COMMAND         (before frame N runs; frames count from 1)
//   after SECONDS COMMAND   (seconds since the last wait was met; since launch before any)
//   until scene NAME | dialogue TEXT | trigger OBJECTPATH | active OBJECTPATH [within SECONDS]
//   walk-to OBJECTPATH [within SECONDS]
// A wait (`until`, `walk-to`) begins once every command above it has been applied (and, written
// `at S until ...` or `after S walk-to ...`, not before that time), and the commands below it
// wait for it. `#` starts a comment. A word in double quotes may hold blanks
// and `#` ("Mouse X", "Main Camera"); inside quotes \" and \\ stand for " and \. Words are
// separated by blanks and tabs; any other control character is refused. See README.md.
#include <string>
#include <vector>

namespace sg {

enum class ScriptTiming {
    At,     // `at`: seconds since launch
    Frame,  // `frame`: a frame number
    After,  // `after`: seconds since the last wait was met
    Wait    // `until` and `walk-to`: the script waits for a state
};

// A wait without `within` gives up after this many seconds (unscaled), so that no script can
// hold a run for ever.
constexpr double kDefaultWaitSeconds = 60;

struct ScriptCommand {
    int line = 0;
    ScriptTiming timing = ScriptTiming::At;
    bool byFrame = false;  // timing == Frame
    double seconds = 0;    // At, After; for a wait, when it may begin (see waitStart)
    // A wait begins no earlier than `seconds` since launch (At) or since the last wait (After).
    ScriptTiming waitStart = ScriptTiming::After;
    long long frame = 0;  // Frame
    // The command: "tap", "click", ... or, for a wait, "until" or "walk-to".
    std::string verb;
    // The words after the verb, quotes removed. For pref-string: the key and the value (the one
    // word given, or the rest of the line as written). For until: what is waited for ("scene",
    // "dialogue", "trigger", "active") and its name, text or path. For walk-to: the path.
    std::vector<std::string> args;
    std::string rest;    // the rest of the line after the verb, as written
    double within = -1;  // waits: the `within` timeout in seconds; -1 when not given
    std::string text;    // the command as written from the verb on, without a comment

    bool IsWait() const { return timing == ScriptTiming::Wait; }
    // The timeout of a wait: `within`, else kDefaultWaitSeconds.
    double Timeout() const { return within > 0 ? within : kDefaultWaitSeconds; }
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
