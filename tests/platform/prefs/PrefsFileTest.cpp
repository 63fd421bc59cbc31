/*
 * Checks how preferences travel between memory and disk. The file tests point a PrefsStore at a
 * path in a temporary folder and run it through setting, saving and loading; the format tests hand
 * text straight to the reader. Loading moves a damaged file aside and continues from the last good
 * copy next to it, or from an empty store if there is none. Saving turns the previous file into
 * that good copy, so the order of loads and saves decides which text can be recovered. Log
 * messages and error texts are compared as well, several of them word for word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsFormat.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/TempFolder.h"

namespace sg {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// The contents used for the last good copy. Day 4 and City appear in none of the damaged texts
// below, so finding them proves that the values came from this copy.
const char* const kGood = R"({ "int": {"Day": 4}, "float": {}, "string": {"sceneName": "City"} })";

// Saves with one store and loads with another, so nothing can pass the test by staying in memory.
TEST(PrefsFile, RoundTripKeepsEveryTypeAndExtremeValue) {
    TempFolder folder;
    const fs::path file = folder / "nested/dir/prefs.json";  // folders are created on save
    PrefsStore out(file);
    out.SetInt("Day", 3);
    out.SetInt("min", std::numeric_limits<int>::min());
    out.SetInt("max", std::numeric_limits<int>::max());
    out.SetInt("neg", -1);
    out.SetFloat("musicValue", 0.1f);
    // The smallest positive float and, next to it, the largest negative one: their text has to
    // read back to the same bits, with no rounding to zero or to infinity.
    out.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    out.SetFloat("huge", -std::numeric_limits<float>::max());
    out.SetFloat("negZero", -0.0f);
    out.SetString("sceneName", "Home");
    out.SetString("unicode", "Größe – 夜の学校 🌙");
    // The nul is appended as a string of length 1, because inside the literal it would end the
    // text there.
    out.SetString("escapes", "quote \" backslash \\ newline \n tab \t nul " + std::string(1, '\0'));
    out.SetString("", "empty key");
    ASSERT_TRUE(out.Save());
    // A successful save clears the flag; a failed one leaves it set, as a later test shows.
    EXPECT_FALSE(out.dirty());

    PrefsStore in(file);
    in.SetInt("stale", 1);  // Load replaces, it does not merge
    in.Load();
    EXPECT_FALSE(in.dirty());
    // Comparing whole maps also proves that "stale" is gone.
    EXPECT_EQ(in.ints(), out.ints());
    EXPECT_EQ(in.strings(), out.strings());
    // The loop below visits only the keys of the saved store, so the sizes are compared first to
    // catch extra keys in the loaded one.
    ASSERT_EQ(in.floats().size(), out.floats().size());
    for (const auto& [key, value] : out.floats()) {
        SCOPED_TRACE(key);
        // Bits are compared because -0.0f == 0.0f is true, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(in.GetFloat(key)),
                  std::bit_cast<std::uint32_t>(value));
    }
}

// Pins the exact bytes of the file, down to the indentation and the final newline.
TEST(PrefsFile, FileIsPrettyJsonWithOneSectionPerType) {
    TempFolder folder;
    PrefsStore store(folder / "prefs.json");
    // The values are set out of order on purpose: the sections still come out as int, float,
    // string, and the keys within a section sorted, "a" before "b". The float 0.1f is written as
    // 0.1, not as its longer double expansion.
    store.SetString("sceneName", "Home");
    store.SetInt("b", 2);
    store.SetInt("a", 1);
    store.SetFloat("musicValue", 0.1f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(folder / "prefs.json"),
              "{\n"
              "  \"int\": {\n    \"a\": 1,\n    \"b\": 2\n  },\n"
              "  \"float\": {\n    \"musicValue\": 0.1\n  },\n"
              "  \"string\": {\n    \"sceneName\": \"Home\"\n  }\n"
              "}\n");
}

TEST(PrefsFile, MissingFileLoadsEmptyAndUnboundStoreSavesNothing) {
    TempFolder folder;
    PrefsStore store(folder / "prefs.json");
    // A missing file with no good copy beside it is the normal first run: the store is empty, and
    // loading does not create the file.
    store.Load();
    EXPECT_FALSE(store.HasKey("Day"));
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));

    // A store without a path lives in memory only, and its Save reports success although there is
    // nothing to write to.
    PrefsStore memory;
    memory.SetInt("Day", 1);
    EXPECT_TRUE(memory.Save());
}

TEST(PrefsFile, SaveKeepsThePreviousFileAsTheLastGoodCopy) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    PrefsStore store(file);
    store.SetInt("Day", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(PrefsLastGoodPath(file)));  // nothing to keep on the first save
    // Read before the second save, to be compared byte for byte with the copy that save leaves
    // behind.
    const std::string first = ReadText(file);
    store.SetInt("Day", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(PrefsLastGoodPath(file)), first);

    // Only the file and its last good copy remain: no temporary files left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no particular order, so they are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST(PrefsFile, SaveToAFolderThatCannotBeWrittenFailsWithAnError) {
    TempFolder folder;
    // A regular file where a folder is needed makes the save fail whatever rights the user running
    // the test has.
    WriteText(folder / "occupied", "a file, not a folder");
    ScopedLogCapture log;
    PrefsStore store(folder / "occupied/prefs.json");
    store.SetInt("Day", 1);
    EXPECT_FALSE(store.Save());
    // The change is still unsaved, so the store has to go on saying so.
    EXPECT_TRUE(store.dirty());
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("Could not save preferences to " +
                                                 (folder / "occupied/prefs.json").string()),
              std::string::npos);
}

TEST(PrefsFile, AFolderInPlaceOfTheFileIsLeftAloneAndNeverSavedOver) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    // The inner folder shows later that the contents were left untouched as well.
    fs::create_directories(file / "inside");
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();
    // loadError holds the bare reason; the logged error is the same text with the consequence
    // added.
    EXPECT_EQ(store.loadError(), "Preference file " + file.string() + " is a folder, not a file");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{store.loadError() +
                                        "; it is left alone and nothing is saved there"}));
    store.SetInt("Day", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveError(), "it is a folder, not a file");
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // The folder may not be treated like a damaged file, which would be moved aside, nor like a
    // previous file, which would become the last good copy.
    EXPECT_FALSE(fs::exists(PrefsDamagedPath(file)));
    EXPECT_FALSE(fs::exists(PrefsLastGoodPath(file)));

    // Once the folder is gone, the same store loads and saves as usual.
    fs::remove_all(file);
    // This second Load clears the error left by the first one; likewise the successful Save below
    // clears saveError.
    store.Load();
    EXPECT_EQ(store.loadError(), "");
    store.SetInt("Day", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveError(), "");
}

TEST(PrefsFile, AFailedSaveKeepsTheSystemsReason) {
    TempFolder folder;
    WriteText(folder / "occupied", "a file, not a folder");
    ScopedLogCapture log;
    PrefsStore store(folder / "occupied/prefs.json");
    store.SetInt("Day", 1);
    EXPECT_FALSE(store.Save());
    // The message names the step that failed and ends with the system's own wording, here the
    // POSIX text for ENOTDIR.
    EXPECT_EQ(store.saveError(),
              "cannot create folder " + (folder / "occupied").string() + ": Not a directory");
}

// One unreadable file. The name becomes part of the test's name, for which GoogleTest accepts only
// letters, digits and underscores, and it has to be unique. The text is a std::string so that it
// can be compared directly with what was read back from disk.
struct DamagedCase {
    const char* name;
    std::string text;
};

// Runs each damaged text through two tests, one without and one with a last good copy.
class DamagedPrefsFile : public ::testing::TestWithParam<DamagedCase> {};

// One wrong value is enough to reject the whole file, even if the rest is readable. The integers
// are one past either end of the 32-bit range, 1e300 is a valid double but too large for a float,
// and in InvalidUtf8 the byte C3 announces a second byte that 28 cannot be. An empty file counts
// as damaged, unlike a missing one.
const DamagedCase kDamagedCases[] = {
    {"Garbage", "this is not json at all"},
    {"Empty", ""},
    {"Truncated", R"({ "int": {"Day": 3}, "string": {"sceneName": "Ho)"},
    {"TopLevelArray", R"([1, 2, 3])"},
    {"UnknownSection", R"({ "int": {}, "bool": {"x": true} })"},
    {"SectionNotObject", R"({ "int": [1, 2] })"},
    {"IntIsString", R"({ "int": {"Day": "3"} })"},
    {"IntIsFraction", R"({ "int": {"Day": 3.5} })"},
    {"IntTooLarge", R"({ "int": {"Day": 2147483648} })"},
    {"IntTooSmall", R"({ "int": {"Day": -2147483649} })"},
    {"FloatIsString", R"({ "float": {"musicValue": "loud"} })"},
    {"FloatOutOfRange", R"({ "float": {"musicValue": 1e300} })"},
    {"StringIsNumber", R"({ "string": {"sceneName": 5} })"},
    {"KeyInTwoSections", R"({ "int": {"Day": 1}, "string": {"Day": "1"} })"},
    {"InvalidUtf8", std::string("{ \"string\": {\"s\": \"\xC3\x28\"} }")},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPrefsFile, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedPrefsFile, IsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(file, GetParam().text);
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();

    EXPECT_TRUE(store.ints().empty() && store.floats().empty() && store.strings().empty());
    // The damaged file is moved, not copied: its old path is free again and the bytes are kept
    // unchanged under the new name.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadText(PrefsDamagedPath(file)), GetParam().text);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix check. With the check
    // of the ending below, it leaves only the reason in the brackets open, which a format test
    // covers.
    EXPECT_EQ(warnings[0].rfind("Preference file " + file.string() + " was damaged (", 0), 0u)
        << warnings[0];
    const std::string tail =
        "; kept it as " + PrefsDamagedPath(file).string() + "; starting from an empty store";
    EXPECT_TRUE(warnings[0].ends_with(tail)) << warnings[0];
}

TEST_P(DamagedPrefsFile, StartsFromTheLastGoodCopyWhenThereIsOne) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(file, GetParam().text);
    WriteText(PrefsLastGoodPath(file), kGood);
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();

    EXPECT_EQ(store.GetInt("Day"), 4);
    EXPECT_EQ(store.GetString("sceneName"), "City");
    // The values came from the copy and the file itself is gone, so the store counts as changed
    // although nothing was set.
    EXPECT_TRUE(store.dirty());  // the file itself must be written again
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].ends_with("; kept it as " + PrefsDamagedPath(file).string() +
                                      "; starting from the last good copy " +
                                      PrefsLastGoodPath(file).string()))
        << warnings[0];
}

TEST(PrefsFile, DamagedTwiceKeepsBothDamagedCopies) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    // Each Load moves the file away, so the next round writes a new one at the same path. Kept
    // copies are not overwritten: a number is added to the name, first .1 and then .2.
    for (const char* text : {"first damage", "second damage", "third damage"}) {
        WriteText(file, text);
        PrefsStore store(file);
        store.Load();
    }
    const fs::path damaged = PrefsDamagedPath(file);
    EXPECT_EQ(ReadText(damaged), "first damage");
    EXPECT_EQ(ReadText(damaged.string() + ".1"), "second damage");
    EXPECT_EQ(ReadText(damaged.string() + ".2"), "third damage");
}

TEST(PrefsFile, DamagedLastGoodCopyIsKeptAsideToo) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    const fs::path lastGood = PrefsLastGoodPath(file);
    WriteText(file, "{");
    // Valid JSON this time, but with a number where a section belongs: the good copy has to pass
    // the same checks as the file itself.
    WriteText(lastGood, "{\"int\": 5}");
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();

    EXPECT_TRUE(store.ints().empty());
    EXPECT_EQ(ReadText(PrefsDamagedPath(lastGood)), "{\"int\": 5}");
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    // The first warning is about the good copy and the second about the file, because how the
    // store starts is known only after both have been tried.
    EXPECT_NE(warnings[0].find("is damaged too"), std::string::npos) << warnings[0];
    EXPECT_TRUE(warnings[1].ends_with("starting from an empty store")) << warnings[1];
}

// After recovery the next save writes the file again and leaves the good copy in place.
TEST(PrefsFile, SaveAfterRecoveryRestoresTheFile) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(file, "garbage");
    WriteText(PrefsLastGoodPath(file), kGood);
    PrefsStore store(file);
    store.Load();
    store.SetInt("Day", 5);
    // The damaged file was moved aside by Load, so this save finds no previous file to turn into
    // the last good copy. That is why the copy still equals kGood below and has not been replaced
    // by the garbage.
    ASSERT_TRUE(store.Save());

    PrefsStore again(file);
    again.Load();
    EXPECT_EQ(again.GetInt("Day"), 5);
    EXPECT_EQ(again.GetString("sceneName"), "City");
    EXPECT_EQ(ReadText(PrefsLastGoodPath(file)), kGood);
    EXPECT_EQ(ReadText(PrefsDamagedPath(file)), "garbage");
}

// A run that recovered but never saved must not make the next run start empty.
TEST(PrefsFile, RecoveredButUnsavedStoreStillLoadsNextTime) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(file, "garbage");
    WriteText(PrefsLastGoodPath(file), kGood);
    // Stands for a whole run: the temporary store recovers and is gone without a save. The damaged
    // file has been moved aside, so only the good copy is left under its own name.
    PrefsStore(file).Load();

    ScopedLogCapture log;
    // To this store the file is missing rather than damaged. Because a good copy exists, that is
    // not taken for a first run: the copy is loaded, with a warning.
    PrefsStore next(file);
    next.Load();
    EXPECT_EQ(next.GetInt("Day"), 4);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Preference file " + file.string() +
                                       " is missing; starting from the last good copy " +
                                       PrefsLastGoodPath(file).string()});
}

TEST(PrefsFormat, AcceptsMissingSectionsAndWholeNumbersAsFloats) {
    PrefsData data;
    std::string problem;
    // The 2 has no decimal point and is still accepted as a float. The reverse does not hold: 3.0
    // is refused as an integer in a test below.
    ASSERT_TRUE(ReadPrefsJson(R"({ "float": {"x": 2} })", data, problem)) << problem;
    EXPECT_EQ(data.floats.at("x"), 2.0f);
    EXPECT_TRUE(data.ints.empty() && data.strings.empty());
}

TEST(PrefsFormat, ValidUtf8ReplacesOnlyInvalidBytes) {
    struct Case {
        std::string in;
        std::string out;
    };
    // U+FFFD, the replacement character, in UTF-8. One is written for each invalid byte, not one
    // for each broken sequence.
    const std::string r = "\xEF\xBF\xBD";
    // The second case holds valid characters of two, three and four bytes, which have to pass
    // unchanged. The third is split into two literals because a hex escape takes every hex digit
    // that follows and would swallow the b.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x99", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x99"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC0\xAF", r + r},                  // overlong '/'
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"end\xE2\x82", "end" + r + r},       // cut short
    };
    for (const auto& c : cases) {
        bool repaired = false;
        EXPECT_EQ(ValidUtf8(c.in, repaired), c.out);
        // The flag has to be true exactly when the text was changed, so valid input may not set
        // it.
        EXPECT_EQ(repaired, c.in != c.out);
    }
}

TEST(PrefsFormat, SaysExactlyWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Covers each kind of refusal: the top level, the sections, the values, and a key of two
    // types. The limit for floats is about 3.4e38, so -1e39 counts as not finite even though JSON
    // allows it.
    const Case cases[] = {
        {R"([1, 2, 3])", "the top level is not an object"},
        {R"("text")", "the top level is not an object"},
        {R"({ "int": [1, 2] })", "the \"int\" section is not an object"},
        {R"({ "string": null })", "the \"string\" section is not an object"},
        {R"({ "int": {}, "bool": {"x": true} })", "unknown section \"bool\""},
        {R"({ "int": {"Day": "3"} })", "the \"int\" value of \"Day\" is not a 32-bit integer"},
        {R"({ "int": {"Day": 3.0} })", "the \"int\" value of \"Day\" is not a 32-bit integer"},
        {R"({ "int": {"Day": {"x": 1}} })", "the \"int\" value of \"Day\" is not a 32-bit integer"},
        {R"({ "float": {"v": [0.5]} })", "the \"float\" value of \"v\" is not a finite number"},
        {R"({ "float": {"v": -1e39} })", "the \"float\" value of \"v\" is not a finite number"},
        {R"({ "string": {"s": true} })", "the \"string\" value of \"s\" is not a string"},
        {R"({ "int": {"Day": 1}, "string": {"Day": "1"} })",
         "\"Day\" is in both the \"int\" and the \"string\" section"},
        // A key is shown escaped and cut short, so it cannot garble a terminal.
        {"{ \"int\": {\"a\\u001b[2Jb\": \"x\"} }",
         "the \"int\" value of \"a\\u001b[2Jb\" is not a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PrefsData data;
        // Filled beforehand to show that the reader changes its target only on success.
        data.ints["kept"] = 1;
        std::string problem;
        EXPECT_FALSE(ReadPrefsJson(c.text, data, problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(data.ints.count("kept"), 1u);  // a refused text leaves the target as it was
    }
    const std::string longKey(200, 'k');
    // A key of 200 characters is cut to its first 60, with the dots placed inside the quotes.
    EXPECT_EQ(QuotedKey(longKey), "\"" + std::string(60, 'k') + "...\"");
}

// A section or key written twice (by hand, or by a merge) is read rather than refused: both
// copies of a section count, and where a key repeats the later value wins, as the text reads.
TEST(PrefsFormat, RepeatedSectionsAreMergedAndTheLaterValueOfARepeatedKeyWins) {
    struct Case {
        const char* text;
        std::map<std::string, int> ints;
        std::map<std::string, std::string> strings;
        std::vector<std::string> repairs;
    };
    // Repeated sections come first in the repairs, then repeated keys. A single repeated key is
    // named with its count, twice or 3 times; with more than one, as in the fourth case, a single
    // line gives their number and names only the first. The last case repeats nothing and reports
    // nothing.
    const Case cases[] = {
        {R"({ "int": {"a": 1}, "string": {"s": "x"}, "int": {"b": 2} })",
         {{"a", 1}, {"b", 2}},
         {{"s", "x"}},
         {"the \"int\" section is there twice"}},
        {R"({ "int": {"a": 1, "c": 5}, "int": {"a": 2, "b": 3} })",
         {{"a", 2}, {"b", 3}, {"c", 5}},
         {},
         {"the \"int\" section is there twice", "\"a\" is in the \"int\" section twice"}},
        {R"({ "string": {"s": "x", "s": "y", "s": "z"} })",
         {},
         {{"s", "z"}},
         {"\"s\" is in the \"string\" section 3 times"}},
        {R"({ "int": {}, "int": {}, "int": {"a": 1, "b": 1, "a": 2, "b": 2} })",
         {{"a", 2}, {"b", 2}},
         {},
         {"the \"int\" section is there 3 times",
          "2 keys are there more than once, the first \"a\" in the \"int\" section"}},
        {R"({ "int": {"a": 1}, "float": {}, "string": {} })", {{"a", 1}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PrefsData data;
        std::string problem;
        std::vector<std::string> repairs;
        ASSERT_TRUE(ReadPrefsJson(c.text, data, problem, &repairs)) << problem;
        EXPECT_EQ(data.ints, c.ints);
        EXPECT_EQ(data.strings, c.strings);
        EXPECT_EQ(repairs, c.repairs);
    }
    // Repeating a section does not excuse what is wrong in either copy.
    for (const char* text : {R"({ "int": {"a": 1}, "int": {"a": "one"} })",
                             R"({ "int": {"a": 1}, "string": {"a": "x"}, "int": {} })"}) {
        PrefsData data;
        std::string problem;
        // The first text has a string among the integers of its second copy; the second uses "a"
        // as both an integer and a string.
        EXPECT_FALSE(ReadPrefsJson(text, data, problem)) << text;
    }
}

TEST(PrefsFile, ARepeatedSectionIsReadWithAWarningAndTheNextSaveWritesItOnce) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    const std::string text = R"({ "int": {"Day": 3, "Money": 10}, "int": {"Day": 4} })";
    WriteText(file, text);
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();
    // Day takes the later value, while Money survives although only the first copy of the section
    // has it.
    EXPECT_EQ(store.GetInt("Day"), 4);
    EXPECT_EQ(store.GetInt("Money"), 10);
    // Reading a repeated section is not a change, so the file stays as it is until something is
    // set and saved.
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Preference file " + file.string() +
                                       " repeats itself (the \"int\" section is there twice; "
                                       "\"Day\" is in the \"int\" section twice); kept every "
                                       "key, with the later value where a key repeats"});
    // A repeat is not damage: nothing is moved aside.
    EXPECT_FALSE(fs::exists(PrefsDamagedPath(file)));

    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(PrefsLastGoodPath(file)), text);  // the text as it was, kept once more
    // Drops the warning from the first load, so the empty log below speaks for the second load
    // only.
    log.Clear();
    PrefsStore again(file);
    again.Load();
    EXPECT_TRUE(log.entries.empty());
    // One section is left, holding the merged values and the new key.
    EXPECT_EQ(again.ints(), (std::map<std::string, int>{{"Day", 4}, {"Level", 1}, {"Money", 10}}));
}

}  // namespace
}  // namespace sg
