/*
 * Exercises a key-value store that holds ints, floats and strings in three separate containers
 * under one shared key space. Each test builds its own default-constructed store, so no state
 * passes from one test to the next. Values go in through the typed setters and come back through
 * the typed getters, HasKey and the containers themselves. Tests that count warnings open a log
 * capture before the calls expected to produce them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {
namespace {

TEST(PrefsStore, MissingKeysReadAsTheDefaults) {
    PrefsStore store;
    EXPECT_EQ(store.GetInt("Day"), 0);
    EXPECT_EQ(store.GetInt("Day", 7), 7);
    EXPECT_EQ(store.GetFloat("musicValue"), 0.0f);
    EXPECT_EQ(store.GetFloat("musicValue", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("sceneName"), "");
    EXPECT_EQ(store.GetString("sceneName", "Start"), "Start");
    EXPECT_FALSE(store.HasKey("Day"));
}

TEST(PrefsStore, StoredValuesWinOverDefaults) {
    PrefsStore store;
    store.SetInt("Day", 3);
    store.SetFloat("musicValue", 0.5f);
    store.SetString("sceneName", "Home");
    EXPECT_EQ(store.GetInt("Day", 9), 3);
    EXPECT_EQ(store.GetFloat("musicValue", 9.0f), 0.5f);
    EXPECT_EQ(store.GetString("sceneName", "Start"), "Home");
}

TEST(PrefsStore, KeysAreCaseSensitive) {
    PrefsStore store;
    store.SetInt("Day", 3);
    EXPECT_FALSE(store.HasKey("day"));
    EXPECT_EQ(store.GetInt("day"), 0);
    store.SetInt("day", 5);
    // The lower-case write must not have touched the entry under "Day".
    EXPECT_EQ(store.GetInt("Day"), 3);
    EXPECT_EQ(store.GetInt("day"), 5);
}

// Each key holds one value: setting another type replaces it, and reading the old type misses.
TEST(PrefsStore, SettingAnotherTypeReplacesTheValue) {
    PrefsStore store;
    store.SetString("k", "Home");
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    // GetString alone cannot prove the old entry is gone, so the string container is checked as
    // well.
    EXPECT_EQ(store.strings().count("k"), 0u);

    store.SetFloat("k", 1.5f);
    EXPECT_EQ(store.GetFloat("k"), 1.5f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.ints().count("k"), 0u);

    store.SetString("k", "School");
    EXPECT_EQ(store.GetString("k"), "School");
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.floats().count("k"), 0u);
    EXPECT_TRUE(store.HasKey("k"));
}

TEST(PrefsStore, HasKeyAndDeleteKeyCoverEveryType) {
    PrefsStore store;
    store.SetInt("i", 0);  // a stored 0 is not a missing key
    store.SetFloat("f", 0.0f);
    store.SetString("s", "");
    for (const char* key : {"i", "f", "s"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        store.DeleteKey(key);
        EXPECT_FALSE(store.HasKey(key));
    }
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("never-set"));
}

TEST(PrefsStore, DirtyTracksRealChanges) {
    PrefsStore store;
    EXPECT_FALSE(store.dirty());
    // Deleting an absent key changes nothing, so it must not set the flag.
    store.DeleteKey("missing");
    EXPECT_FALSE(store.dirty());
    store.SetInt("Day", 1);
    EXPECT_TRUE(store.dirty());

    store.Load();  // in memory: back to empty and clean
    EXPECT_FALSE(store.dirty());
    EXPECT_FALSE(store.HasKey("Day"));

    store.SetString("s", "x");
    store.Clear();
    // SetString had already set the flag, so this shows that Clear leaves it set, whereas Load
    // resets it.
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.ints().empty() && store.floats().empty() && store.strings().empty());
}

TEST(PrefsStore, NonFiniteFloatsAreRefusedWithAWarning) {
    ScopedLogCapture log;
    PrefsStore store;
    // A finite value goes in first, so a refused write shows as an unchanged 2 and not as a
    // missing key.
    store.SetFloat("x", 2.0f);
    store.SetFloat("x", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("x", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("x"), 2.0f);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST(PrefsStore, InvalidUtf8IsStoredWithReplacementCharacters) {
    ScopedLogCapture log;
    PrefsStore store;
    // The byte FF never occurs in valid UTF-8. It alone becomes U+FFFD, encoded as EF BF BD, so
    // three bytes go in and five come out.
    store.SetString("name", std::string("ab\xFF", 3));
    EXPECT_EQ(store.GetString("name"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace sg
