// The bare cost of a durable commit, for comparison with "/user/SyncUser": one SQLite file in the
// server's settings (WAL, synchronous=FULL), one-row updates, each committed on its own, in a loop
// for the given seconds.  Prints "commits/s N".
//   sqlite-commit-loop DB_FILE SECONDS
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(int result, sqlite3* db, const char* what) {
    if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
    std::fprintf(stderr, "sqlite-commit-loop: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sqlite-commit-loop DB_FILE SECONDS\n");
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    sqlite3* db = nullptr;
    Check(sqlite3_open(argv[1], &db), db, "open");
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db, "WAL");
    Check(sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db, "synchronous");
    Check(sqlite3_exec(db,
                       "CREATE TABLE IF NOT EXISTS totals (id INTEGER PRIMARY KEY, coin INTEGER NOT NULL);"
                       "WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < 64) "
                       "INSERT OR IGNORE INTO totals (id, coin) SELECT id, 0 FROM n",
                       nullptr, nullptr, nullptr),
          db, "create");
    sqlite3_stmt* update = nullptr;
    Check(sqlite3_prepare_v2(db, "UPDATE totals SET coin = coin + 1 WHERE id = ?1", -1, &update, nullptr), db,
          "prepare");
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    long commits = 0;
    while (Clock::now() < end) {
        sqlite3_bind_int64(update, 1, commits % 64 + 1);
        Check(sqlite3_step(update), db, "update");  // autocommit: one transaction, one flush
        sqlite3_reset(update);
        ++commits;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("commits/s %.0f\n", static_cast<double>(commits) / elapsed);
    sqlite3_finalize(update);
    sqlite3_close(db);
    return 0;
}
