#pragma once
// `storygame prefs`: lists and edits a preference file.
//   storygame prefs [--prefs PATH] list                  one "KEY TYPE VALUE" line per key, by key
//   storygame prefs [--prefs PATH] get KEY               the value alone
//   storygame prefs [--prefs PATH] set KEY TYPE VALUE [--force]   TYPE is int, float or string;
//   saves storygame prefs [--prefs PATH] delete KEY            saves
// The file is DefaultPrefsPath(PATH). `list` shows every key a module declares (with its default,
// marked "(default)", when nothing is stored) and every stored key, marking those that no module
// declares and those stored with another type than declared. `set` refuses a TYPE other than the
// declared one, or than the type of the value stored, unless --force.
// Exit codes: 0 done; 1 no such key, a folder where the file should be, or the file could not be
// saved (the reason is printed); 2 an empty KEY, an unknown TYPE, a VALUE that is not of it, or a
// TYPE refused without --force. The store's warnings and errors go to stderr as
// "storygame prefs: warning: ..." lines. A damaged store that was recovered (moved aside, the
// command working on the last good copy or an empty store) is a warning: the command goes on and
// exits as it would have. One that could not be moved aside is an error: `list` and `get` still
// show what the store started from, `set` and `delete` exit 1 (nothing is saved over it).
// In `list`, control characters in a string are shown escaped (\n, \t, \r, \xHH) so each key
// stays on one line; `get` prints the string as stored.
namespace CLI {
class App;
}

namespace sg {

// Adds "prefs" with sub-commands list | get KEY | set KEY TYPE VALUE | delete KEY, and option
// --prefs PATH. When a sub-command runs, it stores its exit code in `exitCode`.
CLI::App* AddPrefsCommand(CLI::App& root, int& exitCode);

}  // namespace sg
