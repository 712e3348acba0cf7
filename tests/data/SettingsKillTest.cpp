// A player's phone may kill the game at any moment.  A child process writes settings in a burst and
// reports every write that has returned through a pipe; it is killed with SIGKILL in the middle of
// the burst, and the reopened file must hold every reported write and pass the integrity check.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "data/SqliteSettingsStore.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;

// A stage-record-sized text that names the write it belongs to, so half of one is recognised.
std::string Record(int round, int i) {
    const std::string head = std::to_string(round) + ":" + std::to_string(i) + ":";
    return head + std::string(18000, static_cast<char>('a' + i % 26)) + head;
}

std::string Key(int round, int i) {
    return "R" + std::to_string(round) + "_K" + std::to_string(i);
}

[[noreturn]] void WriteUntilKilled(const fs::path& file, int round, int reportFd) {
    auto store = SqliteSettingsStore::Open(file);
    if (!store) _exit(2);
    for (int i = 0;; ++i) {
        store->SetInt(Key(round, i), i);
        store->SetString("STAGE", Record(round, i));
        store->SetInts({{"STOCK", i}, {"STOCK_DIFF", -i}});  // a stock and its counter, as one change
        store->SetInt("LAST", i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Reads the child's reports; stops after `wanted` or when the pipe closes.  Waits at most 30 s.
void ReadReports(int fd, std::vector<int>& reported, size_t wanted) {
    while (reported.size() < wanted) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 30000) <= 0) return;
        int i = 0;
        const ssize_t n = read(fd, &i, sizeof i);
        if (n != static_cast<ssize_t>(sizeof i)) return;
        reported.push_back(i);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return "cannot open";
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check;",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

TEST(SettingsKill, EveryReturnedWriteOutlivesAKill) {
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    // Three rounds on the same file, each killed at a different point of its burst; each reopen
    // also has to recover the previous kill's journal.
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);
        std::vector<int> reported;
        ReadReports(fds[0], reported, 40 + 25 * static_cast<size_t>(round));
        usleep(static_cast<useconds_t>(round * 700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ReadReports(fds[0], reported, SIZE_MAX);  // writes reported just before the kill count too
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        ASSERT_FALSE(reported.empty());
        const int last = reported.back();

        auto store = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(store);
        for (int i : reported) ASSERT_EQ(store->GetInt(Key(round, i), -1), i) << "round " << round;
        // The write under way at the kill is either all there or not at all.
        const int stored = store->GetInt("LAST", -1);
        EXPECT_TRUE(stored == last || stored == last + 1) << stored << " after " << last;
        const std::string record = store->GetString("STAGE", "");
        EXPECT_TRUE(record == Record(round, last) || record == Record(round, last + 1))
            << record.substr(0, 20);
        if (stored == last + 1) {
            EXPECT_EQ(record, Record(round, last + 1));
        }
        const int stock = store->GetInt("STOCK", -1);
        EXPECT_TRUE(stock == last || stock == last + 1) << stock << " after " << last;
        EXPECT_EQ(store->GetInt("STOCK_DIFF", 1), -stock);
        store.reset();
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

}  // namespace
}  // namespace pomerel
