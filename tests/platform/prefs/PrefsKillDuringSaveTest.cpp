// A process killed while saving must leave a file that loads as a valid store: the old or the
// new value, never a broken or half-written file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/TempFolder.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// Saves an ever-growing counter as fast as it can; writes one byte to `ready` after the first
// save so that the kill lands inside the loop.
[[noreturn]] void SaveForever(const fs::path& file, int ready) {
    PrefsStore store(file);
    store.Load();
    int n = store.GetInt("n");
    bool signalled = false;
    for (;;) {
        store.SetInt("n", ++n);
        store.SetString("padding", std::string(static_cast<size_t>(n % 4096), 'x'));
        if (!store.Save()) ::_exit(3);
        if (!signalled) {
            char byte = 1;
            if (::write(ready, &byte, 1) != 1) ::_exit(4);
            ::close(ready);
            signalled = true;
        }
    }
}

TEST(PrefsKillDuringSave, FileAlwaysLoadsAfterSigkill) {
    test::TempFolder folder;
    const fs::path file = folder / "prefs.json";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int last = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1) << "saving child stopped before its first save";
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited on its own with " << WEXITSTATUS(status);

        ScopedLogCapture log;
        PrefsStore store(file);
        store.Load();
        EXPECT_TRUE(log.entries.empty()) << log.Texts().front();
        ASSERT_TRUE(store.HasKey("n"));
        const int n = store.GetInt("n");
        EXPECT_GT(n, last);
        EXPECT_EQ(store.GetString("padding").size(), static_cast<size_t>(n % 4096));
        last = n;

        PrefsStore lastGood(PrefsLastGoodPath(file));
        lastGood.Load();
        EXPECT_TRUE(log.entries.empty()) << log.Texts().front();
    }
    EXPECT_FALSE(fs::exists(PrefsDamagedPath(file)));
}

}  // namespace
}  // namespace sg
