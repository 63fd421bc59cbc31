// A process killed while saving must leave a file that loads as a valid store, the old or the new
// content, never empty, broken or mixed; and whatever the killed save left beside it is gone
// after the next load.
//
// 1,000 rounds by default; more with SG_PREFS_KILL_ROUNDS, e.g. the 10,000-round run:
//   SG_PREFS_KILL_ROUNDS=10000 ./test_platform_prefs --gtest_filter='PrefsKillDuringSave.*'
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/TempFolder.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

int Rounds() {
    const char* text = std::getenv("SG_PREFS_KILL_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 1000;
}

// Saves an ever-growing counter, from `n` on, as fast as it can, with a padding whose length
// follows the counter (so that a file mixing two saves shows); writes one byte to `ready` after
// the first save so that the kill lands inside the loop. It is told the counter rather than
// loading it: the two keys are all the store holds, and a load per round would double the cost
// of a round under the sanitizers.
[[noreturn]] void SaveForever(const fs::path& file, int n, int ready) {
    PrefsStore store(file);
    bool signalled = false;
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetString("padding", std::string(static_cast<size_t>(n % 1024), 'x'));
        if (!store.Save()) ::_exit(3);
        if (!signalled) {
            char byte = 1;
            if (::write(ready, &byte, 1) != 1) ::_exit(4);
            ::close(ready);
            signalled = true;
        }
    }
}

// Starts the writers from a small helper process forked before the test has allocated much:
// a fork copies the parent's page tables, and under the address sanitizer those of a test that
// has run for a while make each fork (and each exit) several times dearer.
class WriterFactory {
public:
    explicit WriterFactory(const fs::path& file) {
        int command[2], reply[2];
        if (::pipe(command) != 0) return;
        if (::pipe(reply) != 0) {
            ::close(command[0]);
            ::close(command[1]);
            return;
        }
        helper_ = ::fork();
        if (helper_ == 0) {
            ::close(command[1]);
            ::close(reply[0]);
            Serve(file, command[0], reply[1]);
        }
        ::close(command[0]);
        ::close(reply[1]);
        command_ = command[1];
        reply_ = reply[0];
    }
    ~WriterFactory() {
        if (current_ > 0) ::kill(current_, SIGKILL);  // a test that stopped half-way
        if (command_ >= 0) ::close(command_);         // the helper ends when it reads the end
        if (reply_ >= 0) ::close(reply_);
        if (helper_ > 0) {
            int status = 0;
            ::waitpid(helper_, &status, 0);
        }
    }
    WriterFactory(const WriterFactory&) = delete;
    WriterFactory& operator=(const WriterFactory&) = delete;

    bool ok() const { return helper_ > 0 && command_ >= 0; }

    // Starts a writer counting on from `n` and returns its pid once its first save is done; 0
    // when it failed.
    pid_t Start(int n) {
        Reply reply{};
        if (::write(command_, &n, sizeof n) != sizeof n || !Read(reply)) return 0;
        if (reply.value == 0) {
            Read(reply);  // the writer ended before saving: take its status
            return 0;
        }
        current_ = static_cast<pid_t>(reply.value);
        return current_;
    }
    // The wait status of the writer started last, once it has ended and been reaped.
    bool Ended(int& status) {
        Reply reply{};
        if (!Read(reply)) return false;
        current_ = 0;
        status = static_cast<int>(reply.value);
        return true;
    }

private:
    struct Reply {
        long long value;
    };

    bool Read(Reply& reply) {
        return ::read(reply_, &reply, sizeof reply) == static_cast<ssize_t>(sizeof reply);
    }

    // For each counter read: fork a writer, wait for its first save, send its pid (0 when it
    // ended first), reap it and send its wait status. Allocates nothing, so it stays small.
    [[noreturn]] static void Serve(const fs::path& file, int command, int reply) {
        int n = 0;
        while (::read(command, &n, sizeof n) == sizeof n) {
            int ready[2];
            if (::pipe(ready) != 0) ::_exit(5);
            const pid_t writer = ::fork();
            if (writer < 0) ::_exit(6);
            if (writer == 0) {
                ::close(ready[0]);
                ::close(command);
                ::close(reply);
                SaveForever(file, n, ready[1]);
            }
            ::close(ready[1]);
            char byte = 0;
            const bool saved = ::read(ready[0], &byte, 1) == 1;
            ::close(ready[0]);
            Reply started{saved ? static_cast<long long>(writer) : 0};
            if (::write(reply, &started, sizeof started) != sizeof started) ::_exit(7);
            int status = 0;
            if (::waitpid(writer, &status, 0) != writer) ::_exit(8);
            Reply ended{status};
            if (::write(reply, &ended, sizeof ended) != sizeof ended) ::_exit(9);
        }
        ::_exit(0);
    }

    pid_t helper_ = -1;
    pid_t current_ = 0;
    int command_ = -1;
    int reply_ = -1;
};

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The store's content is whole: the counter and the padding come from the same save.
void ExpectWhole(const PrefsStore& store, const char* which) {
    SCOPED_TRACE(which);
    ASSERT_TRUE(store.HasKey("n"));
    const int n = store.GetInt("n");
    EXPECT_EQ(store.GetString("padding"), std::string(static_cast<size_t>(n % 1024), 'x'));
    EXPECT_EQ(store.ints().size() + store.strings().size(), 2u);
}

TEST(PrefsKillDuringSave, EveryKillLeavesAWholeStoreAndTheNextLoadClearsTheLitter) {
    test::TempFolder folder(/*inMemory=*/true);
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder / "prefs.json";
    std::mt19937 random(12345);
    // About one to a few saves long, so the kill falls anywhere in a save.
    std::uniform_int_distribution<int> delayMicros(0, 300);
    const int rounds = Rounds();
    WriterFactory writers(file);
    ASSERT_TRUE(writers.ok());
    int last = 0;
    int roundsWithLitter = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t writer = writers.Start(last);
        ASSERT_GT(writer, 0) << "the writer stopped before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_TRUE(writers.Ended(status));
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer exited on its own with " << WEXITSTATUS(status);

        const auto before = Names(folder.path());
        roundsWithLitter += std::any_of(before.begin(), before.end(), [](const std::string& n) {
            return n.find(".tmp-") != std::string::npos;
        });

        ScopedLogCapture log;
        PrefsStore store(file);
        store.Load();
        ASSERT_TRUE(log.entries.empty()) << log.Texts().front();
        ASSERT_NO_FATAL_FAILURE(ExpectWhole(store, "the file"));
        const int n = store.GetInt("n");
        EXPECT_GT(n, last);  // the writer's first save had completed
        last = n;

        // The last good copy is whole too: the file before the latest save, or (killed between
        // keeping it and replacing the file) the same file.
        if (fs::exists(PrefsLastGoodPath(file))) {
            PrefsStore lastGood(PrefsLastGoodPath(file));
            lastGood.Load();
            ASSERT_TRUE(log.entries.empty()) << log.Texts().front();
            ASSERT_NO_FATAL_FAILURE(ExpectWhole(lastGood, "the last good copy"));
            EXPECT_GE(lastGood.GetInt("n"), n - 1);
            EXPECT_LE(lastGood.GetInt("n"), n);
        }
        const auto after = Names(folder.path());
        ASSERT_TRUE(after == (std::vector<std::string>{"prefs.json", "prefs.json.bak"}) ||
                    (round == 0 && after == std::vector<std::string>{"prefs.json"}))
            << "left beside the store: " << ::testing::PrintToString(after);
    }
    // Kills landed inside saves, so the cleanup above was put to work.
    if (rounds >= 100) {
        EXPECT_GT(roundsWithLitter, 0);
    }
    std::printf("%d rounds, %d of them killed with a temporary file left\n", rounds,
                roundsWithLitter);
}

}  // namespace
}  // namespace sg
