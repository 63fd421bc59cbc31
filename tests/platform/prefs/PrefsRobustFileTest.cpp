// What stands in the store's place is never trusted: a FIFO, a device or an oversized file is not
// read (nor waited on), and the temporaries of interrupted saves are cleared, only those.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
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

const char* const kGood = R"({ "int": {"Day": 4}, "float": {}, "string": {"sceneName": "City"} })";

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool MakeSocket(const fs::path& at) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = at.string();
    if (path.size() >= sizeof address.sun_path) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays
    return bound;
}

// A pid that no process has: a child that has exited and been reaped.
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

struct NotAFileCase {
    const char* name;
    std::function<bool(const fs::path&)> make;  // puts it at the path given
    std::string problem;
    std::function<bool(const fs::path&)> keptAsIs;  // the damaged copy is what was there
};

void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

const NotAFileCase kNotAFile[] = {
    {"Fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
     "it is a FIFO, not a regular file",
     [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
    {"SymlinkToDevZero",
     [](const fs::path& p) {
         std::error_code ec;
         fs::create_symlink("/dev/zero", p, ec);
         return !ec;
     },
     "it is a character device, not a regular file",
     [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/zero"; }},
    {"Socket", MakeSocket, "it is a socket, not a regular file",
     [](const fs::path& p) { return fs::is_socket(fs::symlink_status(p)); }},
    // Sparse: one byte above the limit costs no disk and is never read.
    {"AboveTheSizeLimit",
     [](const fs::path& p) {
         WriteText(p, "{");
         std::error_code ec;
         fs::resize_file(p, PrefsStore::kMaxFileBytes + 1, ec);
         return !ec;
     },
     "it is 67108865 bytes, more than the limit of 64 MB",
     [](const fs::path& p) { return fs::file_size(p) == PrefsStore::kMaxFileBytes + 1; }},
};

class NotAPlainFile : public ::testing::TestWithParam<NotAFileCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, NotAPlainFile, ::testing::ValuesIn(kNotAFile),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the checks a FIFO blocks the load forever and /dev/zero is read without end; the test
// runner's time limit catches either.
TEST_P(NotAPlainFile, IsKeptAsideUnreadAndTheStoreStartsFromTheLastGoodCopy) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    ASSERT_TRUE(GetParam().make(file));
    WriteText(PrefsLastGoodPath(file), kGood);
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();

    EXPECT_EQ(store.loadError(), "");
    EXPECT_EQ(store.GetInt("Day"), 4);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Preference file " + file.string() + " was damaged (" + GetParam().problem +
                  "); kept it as " + PrefsDamagedPath(file).string() +
                  "; starting from the last good copy " + PrefsLastGoodPath(file).string()});
    EXPECT_TRUE(GetParam().keptAsIs(PrefsDamagedPath(file)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));

    // The next save writes a plain file there again.
    store.SetInt("Day", 5);
    ASSERT_TRUE(store.Save());
    PrefsStore again(file);
    again.Load();
    EXPECT_EQ(again.GetInt("Day"), 5);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

TEST(PrefsRobustFile, ALastGoodCopyThatIsNotAFileIsKeptAsideTooAndTheStoreStartsEmpty) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    const fs::path lastGood = PrefsLastGoodPath(file);
    ASSERT_EQ(::mkfifo(lastGood.c_str(), 0600), 0);
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();  // no file, so the store starts from the last good copy
    EXPECT_TRUE(store.ints().empty() && store.strings().empty());
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{
            "The last good copy of the preferences " + lastGood.string() +
                " is damaged too (it is a FIFO, not a regular file); kept it as " +
                PrefsDamagedPath(lastGood).string(),
            "Preference file " + file.string() + " is missing; starting from an empty store"}));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(PrefsDamagedPath(lastGood))));
}

TEST(PrefsRobustFile, ASymlinkToAFolderIsLeftAloneLikeAFolder) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    fs::create_directories(folder / "elsewhere");
    fs::create_directory_symlink(folder / "elsewhere", file);
    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();
    EXPECT_EQ(store.loadError(), "Preference file " + file.string() + " is a folder, not a file");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_FALSE(fs::exists(fs::symlink_status(PrefsDamagedPath(file))));
}

TEST(PrefsRobustFile, ASymlinkToAGoodFileIsReadAndTheFileItNamesIsNeverWritten) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(folder / "target.json", kGood);
    fs::create_symlink(folder / "target.json", file);
    PrefsStore store(file);
    store.Load();
    EXPECT_EQ(store.GetInt("Day"), 4);
    store.SetInt("Day", 6);
    ASSERT_TRUE(store.Save());
    // The save replaces the name, as it replaces any file: the target keeps its text.
    EXPECT_EQ(ReadText(folder / "target.json"), kGood);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

TEST(PrefsRobustFile, TheSizeLimitAdmitsAFileOfExactlyTheLimit) {
    for (bool above : {false, true}) {
        SCOPED_TRACE(above ? "one byte above" : "exactly the limit");
        TempFolder folder;
        const fs::path file = folder / "prefs.json";
        WriteText(file, kGood);
        ScopedLogCapture log;
        PrefsStore store(file);
        store.SetMaxFileBytes(fs::file_size(file) - (above ? 1 : 0));
        store.Load();
        EXPECT_EQ(store.GetInt("Day"), above ? 0 : 4);
        EXPECT_EQ(fs::exists(PrefsDamagedPath(file)), above);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), above ? 1u : 0u);
    }
}

TEST(PrefsRobustFile, AStoreTooLargeToReadBackIsNotSavedAndTheFileThereStays) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(file, kGood);
    PrefsStore store(file);
    store.SetMaxFileBytes(200);
    store.Load();
    store.SetString("diary", std::string(300, 'a'));
    ScopedLogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.dirty());
    const std::string size =
        std::to_string(WritePrefsJson({store.ints(), store.floats(), store.strings()}).size());
    EXPECT_EQ(store.saveError(), "the store would take " + size +
                                     " bytes, more than the 200 a preference file may hold");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Could not save preferences to " + file.string() + ": " +
                                       store.saveError()});
    EXPECT_EQ(ReadText(file), kGood);
}

TEST(PrefsRobustFile, LoadRemovesTheTemporariesOfDeadWritersAndNothingElse) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(file, kGood);
    const std::string dead = std::to_string(DeadPid());
    const std::string live = std::to_string(::getpid());
    // What interrupted saves of this store leave: removed.
    const std::vector<std::string> stale = {
        "prefs.json.tmp-" + dead + "-0",
        "prefs.json.tmp-" + dead + "-17",
        "prefs.json.bak.tmp-" + dead + "-3",
    };
    for (const auto& name : stale) WriteText(folder / name, "half a save");
    fs::create_symlink("prefs.json", folder / ("prefs.json.bak.tmp-" + dead + "-4"));
    // A live writer's, and everything that only looks like the store's: kept.
    const std::vector<std::string> kept = {
        "prefs.json.tmp-" + live + "-0",          // its writer is running (this test)
        "prefs.json.tmp-" + dead,                 // no counter
        "prefs.json.tmp-" + dead + "-",           // empty counter
        "prefs.json.tmp-" + dead + "-1.old",      // more after the counter
        "prefs.json.tmp-0" + dead + "-1",         // not how the store writes a pid
        "prefs.json.tmp-+" + dead + "-1",         //
        "prefs.json.tmp-0-1",                     // pid 0 would ask about a process group
        "prefs.json.tmp--1-1",                    // and -1 about every process
        "prefs.json.tmp-99999999999999999999-1",  // no such pid can exist
        "prefs.json.tmp-4294967295-1",            // nor this one, which is -1 as a pid_t
        "prefs.json.damaged.tmp-" + dead + "-0",  // not a file the store writes
        "other.json.tmp-" + dead + "-0",          // another store's
        "prefs.json.tmp-" + dead + "-0x",         //
        "notes.txt",
    };
    for (const auto& name : kept) WriteText(folder / name, "someone's file");
    fs::create_directory(folder / ("prefs.json.tmp-" + dead + "-5"));  // a folder: never ours
    ASSERT_EQ(::mkfifo((folder / ("prefs.json.tmp-" + dead + "-6")).c_str(), 0600), 0);

    ScopedLogCapture log;
    PrefsStore store(file);
    store.Load();
    EXPECT_EQ(store.GetInt("Day"), 4);
    EXPECT_TRUE(log.entries.empty()) << log.Texts().front();

    std::vector<std::string> expected = kept;
    expected.push_back("prefs.json");
    expected.push_back("prefs.json.tmp-" + dead + "-5");
    expected.push_back("prefs.json.tmp-" + dead + "-6");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.path()), expected);
    EXPECT_EQ(ReadText(file), kGood);  // the symlink removed was a name, not the file it named
}

TEST(PrefsRobustFile, TemporariesAreClearedEvenWhenTheStoreFileIsMissing) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    WriteText(folder / ("prefs.json.tmp-" + std::to_string(DeadPid()) + "-0"), "{");
    PrefsStore store(file);
    store.Load();
    EXPECT_TRUE(Names(folder.path()).empty());
}

}  // namespace
}  // namespace sg
