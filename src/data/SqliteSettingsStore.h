#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pomerel {

// The stored settings on disk: one SQLite database, "settings.db" in the player's data folder.
// Each write is its own committed transaction before it returns (WAL journal, synchronous FULL),
// so neither a kill nor a power cut loses a write that has returned, nor leaves half a value.
//
// A missing database is created; an older file is brought forward to this game's layout (PRAGMA
// user_version).  A file that is not a sound database, or holds a settings table of a shape no
// version wrote, is moved aside as "settings.db.corrupt-YYYYMMDDTHHMMSSZ" with a logged error, and a
// fresh one is used.  A file that opens only for reading, or was written by a newer game, is left
// alone and not used.  A stored value of the other kind (a text read as a number, a number out of
// 32-bit range) reads as the default.
class SqliteSettingsStore : public SettingsStore {
  public:
    static constexpr std::string_view FileName = "settings.db";

    // Opens (or creates) the database at `file`, creating its folder.  Nothing, with a logged error,
    // when the file cannot be opened or created at all, opens read-only, or is a newer game's.
    static std::shared_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);

    // $XDG_DATA_HOME/pomerel, or ~/.local/share/pomerel when that is unset or not absolute.
    static std::filesystem::path DefaultFolder();

    // Opens settings.db in `folder` (DefaultFolder() when empty) and installs it as the game's
    // store.  When it cannot be opened, the in-memory store stays installed and false is returned.
    static bool InstallForGame(const std::filesystem::path& folder = {});

    // Closes the file (also done by the destructor): SQLite folds the journal back into it and
    // removes its -wal and -shm files.  Reads after it give the defaults and writes are dropped,
    // each with a logged error.
    void Close();
    // Closes the game's store when it is this file-backed one (the game's last step at exit).
    static void CloseForGame();

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    // One transaction for all of them.
    void SetInts(std::initializer_list<std::pair<std::string_view, int>> values) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Every write is already durable; this also folds the journal back into the database file.
    void Save() override;

    const std::filesystem::path& File() const { return file_; }

  private:
    SqliteSettingsStore() = default;
    struct Statement;

    // Prepares the statements; the SQLite result code of the first that fails.
    int Prepare();
    // Brings a file of layout `fromVersion` forward to this game's, in one transaction; the SQLite
    // result code, with SQLite's message in `error` when it failed.
    int Migrate(int fromVersion, std::string& error);
    // True, with a logged error, once the file is closed.
    bool Closed(std::string_view what) const;
    // Runs a prepared write to its end, logging a failure.
    void RunWrite(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::mutex mutex_;
};

}  // namespace pomerel
