#pragma once
// `storygame prefs`: lists and edits a preference file.
//   storygame prefs [--prefs PATH] list                  one "KEY TYPE VALUE" line per key, by key
//   storygame prefs [--prefs PATH] get KEY               the value alone
//   storygame prefs [--prefs PATH] set KEY TYPE VALUE    TYPE is int, float or string; saves
//   storygame prefs [--prefs PATH] delete KEY            saves
// The file is DefaultPrefsPath(PATH). Exit codes: 0 done; 1 no such key, or the file could not be
// saved; 2 an unknown TYPE or a VALUE that is not of it. In `list`, control characters in a
// string are shown escaped (\n, \t, \r, \xHH) so each key stays on one line; `get` prints the
// string as stored.
namespace CLI {
class App;
}

namespace sg {

// Adds "prefs" with sub-commands list | get KEY | set KEY TYPE VALUE | delete KEY, and option
// --prefs PATH. When a sub-command runs, it stores its exit code in `exitCode`.
CLI::App* AddPrefsCommand(CLI::App& root, int& exitCode);

}  // namespace sg
