/*
 * Runs the settings store on real files and checks what it keeps, refuses and creates. The fixture
 * tests start with a store already open and installed, and reopen it to tell values in the file
 * from values in memory. The plain tests open the store themselves, because the folder, the damage
 * or the environment must be arranged before the open. Raw SQL on a second connection plants rows
 * and tables of kinds the store is expected to refuse.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SqliteFixture.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;
using test::SqliteFixture;

// Binary mode lets two files be compared byte for byte. A file that cannot be opened reads as an
// empty text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs SQL on the settings file from outside the store, as another tool would.
void RunSql(const fs::path& file, const char* sql) {
    // A failed ASSERT returns from this helper only, so the calling test runs on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // On success the message is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The files beside the settings file whose names start with "settings.db.corrupt-".
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

using SqliteSettingsStoreTest = SqliteFixture;

TEST_F(SqliteSettingsStoreTest, ValuesSurviveAReopen) {
    // The length is given because a plain char pointer would end at the zero byte and leave just
    // "a".
    const std::string withZero("a\0b", 3);
    store->SetInt("COIN", 250);
    store->SetInt("NEGATIVE", -7);
    store->SetString("FACEBOOK_ID", "10203040");
    // Quotes, non-ASCII bytes and SQL text must come back byte for byte, which holds only if the
    // value is never run as SQL.
    store->SetString("NAME", "\xec\x95\x88 O'Brien \"x\"; DROP TABLE settings; --");
    store->SetString("ZERO", withZero);
    store->SetString("EMPTY", "");
    store->SetInt("COIN", 260);  // overwrite
    Reopen();
    EXPECT_EQ(store->GetInt("COIN", 0), 260);
    EXPECT_EQ(store->GetInt("NEGATIVE", 0), -7);
    EXPECT_EQ(store->GetString("FACEBOOK_ID", ""), "10203040");
    EXPECT_EQ(store->GetString("NAME", ""), "\xec\x95\x88 O'Brien \"x\"; DROP TABLE settings; --");
    EXPECT_EQ(store->GetString("ZERO", ""), withZero);
    // A stored empty text is a value: the key exists, and the default given on the next line is
    // not used.
    EXPECT_TRUE(store->HasKey("EMPTY"));
    EXPECT_EQ(store->GetString("EMPTY", "default"), "");
    EXPECT_FALSE(store->HasKey("coin"));  // keys are case-sensitive
    EXPECT_EQ(store->GetInt("coin", 5), 5);
}

TEST_F(SqliteSettingsStoreTest, DeleteAndDeleteAllLeaveDefaults) {
    store->SetInt("LEVEL", 12);
    store->SetInt("COIN", 99);
    store->SetString("USER_STAGE", "{}");
    store->DeleteKey("LEVEL");
    // Deleting an absent key must leave the others untouched; COIN still reads 99 below.
    store->DeleteKey("NOT_THERE");
    EXPECT_FALSE(store->HasKey("LEVEL"));
    EXPECT_EQ(store->GetInt("LEVEL", 1), 1);
    EXPECT_EQ(store->GetInt("COIN", 200), 99);
    store->DeleteAll();
    Reopen();
    EXPECT_FALSE(store->HasKey("COIN"));
    EXPECT_FALSE(store->HasKey("USER_STAGE"));
    EXPECT_EQ(store->GetInt("COIN", 200), 200);
    store->SetInt("COIN", 1);  // the store keeps working after a reset
    EXPECT_EQ(store->GetInt("COIN", 200), 1);
}

TEST_F(SqliteSettingsStoreTest, AValueThatIsNotOfTheAskedKindReadsAsTheDefault) {
    store->SetString("TEXT", "12");
    store->SetInt("NUMBER", 12);
    // 9999999999 does not fit a 32-bit int and must give the default, not a cut-down number. The
    // store stays open meanwhile, so it also has to see rows committed by another connection.
    RunSql(File(),
           "INSERT INTO settings VALUES('HUGE', 9999999999), ('TINY', -9999999999), ('REAL', 1.5), "
           "('BLOB', x'0102'), ('NULL', NULL), ('WORD', 'abc');");
    EXPECT_EQ(store->GetInt("TEXT", -1), -1);
    EXPECT_EQ(store->GetString("NUMBER", "d"), "d");
    for (const char* key : {"HUGE", "TINY", "REAL", "BLOB", "NULL", "WORD"}) {
        EXPECT_EQ(store->GetInt(key, 42), 42) << key;
    }
    for (const char* key : {"HUGE", "REAL", "BLOB", "NULL"})
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
    EXPECT_EQ(store->GetString("WORD", "d"), "abc");
}

TEST_F(SqliteSettingsStoreTest, TheFileIsAWriteAheadJournalledDatabase) {
    store->SetInt("COIN", 1);
    store->Save();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // WAL mode is recorded in the database file, so a new connection that sets nothing still
    // reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the statement is finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(SqliteSettingsStoreOpen, AMissingFolderAndFileAreCreated) {
    test::TempDir dir;
    const fs::path file = dir / "deeper" / "pomerel" / "settings.db";
    auto store = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(store);
    store->SetInt("LAUNCH_COUNT", 1);
    EXPECT_TRUE(fs::exists(file));
    // The mask drops set-id and sticky bits; what remains must be 0700, so the folder is closed to
    // group and others.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(SqliteSettingsStoreOpen, ADamagedFileIsMovedAsideAndAFreshOneUsed) {
    // Not a database at all; a database with damaged pages; a database that is not ours.
    enum class Damage { Garbage, Pages, ForeignTable };
    for (Damage damage : {Damage::Garbage, Damage::Pages, Damage::ForeignTable}) {
        test::TempDir dir;
        const fs::path file = dir / "settings.db";
        if (damage == Damage::Garbage) {
            // The temporary stream closes at the end of this statement, so all 8192 bytes are in
            // the file before it is read below.
            std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
        } else if (damage == Damage::Pages) {
            {
                auto store = SqliteSettingsStore::Open(file);
                ASSERT_TRUE(store);
                // 400 values of 200 bytes make 80,000 bytes, well past offset 12,288 where the
                // damage ends.
                for (int i = 0; i < 400; ++i)
                    store->SetString("KEY" + std::to_string(i), std::string(200, 'v'));
            }  // closing folds the journal into the file
            // Pages still held in a journal would be read in place of the overwritten ones and
            // hide the damage.
            ASSERT_FALSE(fs::exists(file.string() + "-wal"));
            // Opening for both reading and writing keeps the existing content. The first page
            // stays whole, so the file still starts like a SQLite database.
            std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
            out.seekp(4096);  // the second and third pages, headers included
            out << std::string(8192, '\xff');
        } else {
            RunSql(file, "CREATE TABLE settings(name TEXT, number INTEGER);");
        }
        // Taken before Open, which moves the file away and puts a new one at the same path.
        const std::string damaged = ReadFile(file);

        LogCapture log;
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(store) << static_cast<int>(damage);
        EXPECT_EQ(log.Count("is damaged"), 1) << static_cast<int>(damage);
        const auto aside = MovedAside(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == damaged);  // kept as it was, for inspection
        // Only the Pages case wrote this key; its absence shows that nothing was carried over into
        // the fresh file.
        EXPECT_FALSE(store->HasKey("KEY1"));
        store->SetInt("COIN", 300);
        EXPECT_EQ(store->GetInt("COIN", 200), 300);
    }
}

TEST(SqliteSettingsStoreOpen, AFileThatCannotBeOpenedIsLeftAloneAndTheGameKeepsMemorySettings) {
    test::TempDir dir;
    fs::create_directory(dir / "settings.db");  // in the way, but not a damaged database
    LogCapture log;
    EXPECT_FALSE(SqliteSettingsStore::Open(dir / "settings.db"));
    EXPECT_TRUE(fs::is_directory(dir / "settings.db"));
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    // Counted before InstallForGame, which meets the same obstacle again.
    EXPECT_EQ(log.Count("could not be opened"), 1);

    EXPECT_FALSE(SqliteSettingsStore::InstallForGame(dir.Path()));
    SettingsStore::Current().SetInt("COIN", 5);  // the in-memory store still serves
    EXPECT_EQ(SettingsStore::Current().GetInt("COIN", 0), 5);
}

TEST(SqliteSettingsStoreOpen, TheDefaultFolderFollowsTheDataHome) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    const std::string savedData = oldData ? oldData : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    const struct {
        const char* dataHome;
        const char* folder;
    } cases[] = {{"/data/xdg", "/data/xdg/pomerel"},
                 {nullptr, "/home/player/.local/share/pomerel"},
                 {"", "/home/player/.local/share/pomerel"},
                 {"relative/dir", "/home/player/.local/share/pomerel"}};  // only absolute paths count
    for (const auto& c : cases) {
        if (c.dataHome)
            setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        // EXPECT rather than ASSERT, so a mismatch does not skip restoring the environment below.
        EXPECT_EQ(SqliteSettingsStore::DefaultFolder(), fs::path(c.folder))
            << (c.dataHome ? c.dataHome : "unset");
    }
    // Unset and empty are different states, so a variable that was unset is removed again, not set
    // to "".
    if (oldData)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(SqliteSettingsStoreOpen, InstallForGameUsesTheGivenFolder) {
    test::TempDir dir;
    ASSERT_TRUE(SqliteSettingsStore::InstallForGame(dir / "data"));
    SettingsStore::Current().SetInt("LAUNCH_COUNT", 3);
    // The installed store is let go first; the 3 read below comes through a second store on the
    // same file.
    SettingsStore::Install(nullptr);
    auto reopened = SqliteSettingsStore::Open(dir / "data" / "settings.db");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("LAUNCH_COUNT", 0), 3);
}

}  // namespace
}  // namespace pomerel
