/*
 * Builds paths only: the preference file's own from the override, the environment or the account's
 * entry, and the names of its copies from that. It does not check that a path exists and creates
 * no folder.
 */
#include "platform/prefs/PrefsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace sg {

namespace {

std::filesystem::path Suffixed(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    // Added to the whole name, extension included: prefs.json becomes prefs.json.bak.
    out += suffix;
    return out;
}

// A variable set to the empty string counts as unset.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path DefaultPrefsPath(const std::string& overridePath) {
    if (!overridePath.empty()) return overridePath;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "storygame" / "prefs.json";
    }
    // Stays empty when neither source names a home; the result is then relative to the working
    // directory.
    std::filesystem::path home;
    if (const char* env = NonEmptyEnv("HOME")) {
        home = env;
    } else if (const passwd* account = ::getpwuid(::getuid());
               account != nullptr && account->pw_dir != nullptr) {
        home = account->pw_dir;
    }
    return home / ".local" / "share" / "storygame" / "prefs.json";
}

std::filesystem::path PrefsLastGoodPath(const std::filesystem::path& file) {
    return Suffixed(file, ".bak");
}

std::filesystem::path PrefsDamagedPath(const std::filesystem::path& file) {
    return Suffixed(file, ".damaged");
}

}  // namespace sg
