/*
 * Checks which path the preference store resolves to and how its sibling copies are named, by
 * comparing path strings. The resolution tests fix XDG_DATA_HOME and HOME before calling
 * DefaultPrefsPath, and scope exit puts both back. The environment belongs to the whole process,
 * so no other thread should use it meanwhile.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/prefs/PrefsPath.h"

namespace sg {
namespace {

// Sets (or, with nullopt, unsets) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string because the setenv or unsetenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = ::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not copied: the name must outlive this object, as the string literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPrefsPath, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* what;
        std::string overridePath;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", "/tmp/p.json", "/xdg", "/home/u", "/tmp/p.json"},
        {"relative override kept", "my.json", "/xdg", "/home/u", "my.json"},
        {"xdg", "", "/xdg", "/home/u", "/xdg/storygame/prefs.json"},
        {"empty xdg", "", "", "/home/u", "/home/u/.local/share/storygame/prefs.json"},
        {"unset xdg", "", std::nullopt, "/home/u", "/home/u/.local/share/storygame/prefs.json"},
        {"relative xdg ignored", "", "rel", "/home/u", "/home/u/.local/share/storygame/prefs.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made afresh for each case, so "" (set but empty) and nullopt (unset) are really distinct
        // inputs, though both must lead to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultPrefsPath(c.overridePath).string(), c.expected);
    }
}

TEST(DefaultPrefsPath, WithoutHomeFallsBackToTheAccountsHomeFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const auto path = DefaultPrefsPath("");
    // The account's home folder differs between machines, so only the ending is compared.
    EXPECT_TRUE(path.string().ends_with(".local/share/storygame/prefs.json")) << path;
}

TEST(PrefsPath, CopiesAreNamedBesideTheFile) {
    // The suffix follows the whole name, so ".json" stays.
    EXPECT_EQ(PrefsLastGoodPath("/d/prefs.json").string(), "/d/prefs.json.bak");
    EXPECT_EQ(PrefsDamagedPath("/d/prefs.json").string(), "/d/prefs.json.damaged");
}

}  // namespace
}  // namespace sg
