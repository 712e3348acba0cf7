// Settings files the game did not leave as it expects: today's file brought forward to the current
// layout, tables of shapes no version wrote moved aside, a file that opens only for reading or
// belongs to a newer game left alone for the in-memory store, and the journal files tidied away when
// the store closes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "TempDir.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs SQL on a settings file from outside the store, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

int64_t UserVersion(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    const int64_t version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return version;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

// The settings file exactly as the game wrote it before its layout carried a version: the one table,
// WAL journal, user_version 0, a number and a stage record in it.
void WriteTodaysFile(const fs::path& file) {
    RunSql(file,
           "PRAGMA journal_mode=WAL;"
           "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO settings(key, value) VALUES('COIN', 300), ('LEVEL', 12),"
           " ('USER_STAGE', '{\"scores\":[0,900],\"stars\":[0,3],\"winCount\":[0,1]}');");
}

TEST(SettingsFileShape, TodaysFileIsBroughtForwardWithEveryValue) {
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    WriteTodaysFile(file);
    ASSERT_EQ(UserVersion(file), 0);
    {
        LogCapture log;
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(store->GetInt("COIN", 0), 300);
        EXPECT_EQ(store->GetInt("LEVEL", 0), 12);
        EXPECT_EQ(store->GetString("USER_STAGE", ""), R"({"scores":[0,900],"stars":[0,3],"winCount":[0,1]})");
        store->SetInt("COIN", 250);
    }
    EXPECT_EQ(UserVersion(file), 1);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());

    // Opened again at the current layout: nothing to do, nothing lost.
    auto again = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("COIN", 0), 250);
    EXPECT_EQ(UserVersion(file), 1);
}

TEST(SettingsFileShape, ATableOfAShapeNoVersionWroteIsMovedAside) {
    struct Shape {
        std::string name;
        std::string sql;
    };
    const std::vector<Shape> shapes{
        // Every number would read back as its default.
        {"a TEXT value column",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT) WITHOUT ROWID;"},
        // Every write would fail.
        {"an extra NOT NULL column",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value, owner TEXT NOT NULL) WITHOUT ROWID;"},
        {"an INTEGER key", "CREATE TABLE settings(key INTEGER PRIMARY KEY, value);"},
        {"a rowid table", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"},
        {"other column names", "CREATE TABLE settings(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"},
        {"a default value",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value DEFAULT 0) WITHOUT ROWID;"},
        {"a view", "CREATE TABLE t(key, value); CREATE VIEW settings AS SELECT * FROM t;"},
        {"layout 1 without the table", "CREATE TABLE other(a); PRAGMA user_version = 1;"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        test::TempDir dir;
        const fs::path file = dir / "settings.db";
        RunSql(file, shape.sql);
        const std::string found = ReadFile(file);

        LogCapture log;
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(log.Count("is damaged"), 1) << (log.Lines().empty() ? "" : log.Lines()[0]);
        const auto aside = MovedAside(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == found);  // kept as it was, for inspection
        store->SetInt("COIN", 300);
        store->SetString("NAME", "Ada");
        EXPECT_EQ(store->GetInt("COIN", 200), 300);
        EXPECT_EQ(store->GetString("NAME", ""), "Ada");
        EXPECT_EQ(log.Count("failed"), 0);
    }
}

// Runs `check` with the file writable by nobody but readable: as the user "nobody" in a child
// process when the tests run as root (root may write any file), else here with the write
// permission taken away.  True when the check held.
bool WithReadOnlyFile(const fs::path& file, const std::function<bool()>& check) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (geteuid() != 0) return check();
    fs::permissions(file.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SettingsFileShape, AReadOnlyFileIsLeftAloneAndTheGameRunsOnMemorySettings) {
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    WriteTodaysFile(file);
    RunSql(file, "PRAGMA journal_mode=DELETE;");  // a reader needs no journal files
    const std::string found = ReadFile(file);

    EXPECT_TRUE(WithReadOnlyFile(file, [&] {
        LogCapture log;
        const bool refused = !SqliteSettingsStore::Open(file);
        const bool said = log.Count("is read-only") == 1 && log.Count("could not be opened") == 1;
        const bool memory = !SqliteSettingsStore::InstallForGame(dir.Path());
        SettingsStore::Current().SetInt("COIN", 5);  // the in-memory store serves the session
        const bool serves = SettingsStore::Current().GetInt("COIN", 0) == 5;
        if (!(refused && said && memory && serves)) {
            for (const auto& line : log.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
        }
        return refused && said && memory && serves;
    }));
    EXPECT_TRUE(ReadFile(file) == found);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

TEST(SettingsFileShape, ANewerGamesFileIsLeftAlone) {
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    WriteTodaysFile(file);
    RunSql(file, "PRAGMA user_version = 7;");
    const std::string found = ReadFile(file);

    LogCapture log;
    EXPECT_FALSE(SqliteSettingsStore::Open(file));
    EXPECT_TRUE(log.Contains("the file has layout 7, newer than this game's 1"));
    EXPECT_FALSE(SqliteSettingsStore::InstallForGame(dir.Path()));
    EXPECT_TRUE(ReadFile(file) == found);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

TEST(SettingsFileShape, ClosingRemovesTheJournalFiles) {
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    auto store = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(store);
    SettingsStore::Install(store);
    store->SetInt("COIN", 300);
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));
    EXPECT_TRUE(fs::exists(file.string() + "-shm"));

    SqliteSettingsStore::CloseForGame();  // the game's last step at exit
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));

    // A late write is dropped with a word rather than reaching a closed file.
    LogCapture log;
    store->SetInt("COIN", 1);
    EXPECT_EQ(store->GetInt("COIN", 42), 42);
    EXPECT_EQ(log.Count("after the settings file was closed"), 2);
    store->Close();  // twice is harmless
    SettingsStore::Install(nullptr);
    store.reset();

    auto again = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("COIN", 0), 300);
}

}  // namespace
}  // namespace pomerel
