#pragma once
// Where the preference file lives, and the names of the copies kept beside it.
#include <filesystem>
#include <string>

namespace sg {

// `overridePath` when non-empty; else $XDG_DATA_HOME/storygame/prefs.json when that variable holds
// an absolute path (relative values are ignored, as the XDG convention asks); else
// $HOME/.local/share/storygame/prefs.json; else the same under the account's home directory.
std::filesystem::path DefaultPrefsPath(const std::string& overridePath);

// "<file>.bak": the previous good file, kept by every save just before the file is replaced.
std::filesystem::path PrefsLastGoodPath(const std::filesystem::path& file);

// "<file>.damaged": where a file that cannot be read is moved. When that name is taken, the
// first free one of "<file>.damaged.1", "<file>.damaged.2", ... is used, so no copy is lost.
std::filesystem::path PrefsDamagedPath(const std::filesystem::path& file);

}  // namespace sg
