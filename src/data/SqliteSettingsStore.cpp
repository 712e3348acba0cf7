#include "data/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "foundation/Log.h"

namespace pomerel {

namespace fs = std::filesystem;

namespace {

enum class OpenResult { Ok, Corrupt, Failed };

constexpr int busyTimeoutMs = 5000;

// The layout of the settings file, kept in PRAGMA user_version.  Step i takes a file of version i to
// version i + 1, and a file is brought forward one step at a time inside one transaction.  A file
// made before versions were kept is version 0; it already holds the table of version 1.
constexpr const char* kMigrations[] = {
    // 0 -> 1: the settings table (created here in a new file).
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

// Bind a key or text without copying: every statement is stepped and reset before the call returns.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool IsCorruption(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One whole number from a statement like "PRAGMA user_version"; nothing when it fails.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql, int* code) {
    sqlite3_stmt* statement = nullptr;
    *code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<int64_t> value;
    if (*code == SQLITE_OK) {
        *code = sqlite3_step(statement);
        if (*code == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            *code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return value;
}

// What the file's settings table looks like.  Every version so far wrote exactly
// settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; a table of another shape would read
// every number as its default (a typed value column) or fail every write (an extra NOT NULL column,
// an INTEGER key), so it is not used.
enum class TableShape { Absent, Ours, Other };

TableShape SettingsTableShape(sqlite3* db, std::string& why, int* code) {
    int found = 0;
    const auto count = QueryInt(
        db, "SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND name = 'settings'", code);
    if (!count) return TableShape::Other;
    if (*count == 0) return TableShape::Absent;
    const auto ours =
        QueryInt(db,
                 "SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND name = 'settings' "
                 "AND type = 'table' AND ncol = 2 AND wr = 1 AND strict = 0",
                 code);
    if (ours && *ours == 1) {
        const auto columns =
            QueryInt(db,
                     "SELECT count(*) FROM pragma_table_xinfo('settings') WHERE "
                     "(cid = 0 AND name = 'key' AND upper(type) = 'TEXT' AND \"notnull\" = 1 AND "
                     "pk = 1 AND dflt_value IS NULL AND hidden = 0) OR "
                     "(cid = 1 AND name = 'value' AND type = '' AND \"notnull\" = 0 AND pk = 0 AND "
                     "dflt_value IS NULL AND hidden = 0)",
                     code);
        found = columns ? static_cast<int>(*columns) : 0;
    }
    if (found == 2) return TableShape::Ours;
    why = "its settings table is not the game's";
    return TableShape::Other;
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the database and its journal files aside under one new name; returns the new name.
fs::path MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code error;
    for (int n = 1; fs::exists(target, error); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, error);
    if (error) {
        Log::Error(Log::Text("Settings database could not be moved aside : ", error.message()));
        fs::remove(file, error);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path journal = file.string() + suffix;
        if (fs::exists(journal, error)) {
            fs::rename(journal, target + suffix, error);
            if (error) fs::remove(journal, error);
        }
    }
    return target;
}

}  // namespace

// Resets a shared statement and its bindings when the call that used it ends.
struct SqliteSettingsStore::Statement {
    sqlite3_stmt* statement;
    ~Statement() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

fs::path SqliteSettingsStore::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "pomerel";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local" / "share" / "pomerel";
}

bool SqliteSettingsStore::InstallForGame(const fs::path& folder) {
    auto store = Open((folder.empty() ? DefaultFolder() : folder) / FileName);
    if (!store) return false;
    SettingsStore::Install(std::move(store));
    return true;
}

std::shared_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path() && !fs::exists(file.parent_path(), error)) {
        fs::create_directories(file.parent_path(), error);
        // The player's data is the player's own.
        if (!error) fs::permissions(file.parent_path(), fs::perms::owner_all, error);
        if (error) {
            Log::Error(Log::Text("Settings folder could not be created : ", file.parent_path().string(),
                                 " : ", error.message()));
            return nullptr;
        }
    }

    auto tryOpen = [&file](std::shared_ptr<SqliteSettingsStore>& out, std::string& reason) {
        std::shared_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
        store->file_ = file;
        int code =
            sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) {
            reason = store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(code);
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(store->db_, 1);
        sqlite3_busy_timeout(store->db_, busyTimeoutMs);
        // A file SQLite could only open for reading would fail every write of the session: it is
        // treated like one that cannot be opened, and left alone.
        if (sqlite3_db_readonly(store->db_, "main") == 1) {
            reason = "the file is read-only";
            return OpenResult::Failed;
        }
        // First make sure the file is a sound database holding our table, before changing it.
        std::string verdict;
        code = sqlite3_exec(
            store->db_, "PRAGMA quick_check;",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                if (!text.empty()) text += "; ";
                text += values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
        if (code == SQLITE_OK && verdict != "ok") {
            reason = verdict;
            return OpenResult::Corrupt;
        }
        std::optional<int64_t> version;
        if (code == SQLITE_OK) version = QueryInt(store->db_, "PRAGMA user_version", &code);
        if (code != SQLITE_OK || !version) {
            reason = sqlite3_errmsg(store->db_);
            return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
        }
        // A newer game's file is not ours to change: this game runs on memory settings instead.
        if (*version > kSchemaVersion) {
            reason = Log::Text("the file has layout ", *version, ", newer than this game's ", kSchemaVersion);
            return OpenResult::Failed;
        }
        const TableShape shape = SettingsTableShape(store->db_, reason, &code);
        if (code != SQLITE_OK && !IsCorruption(code)) {
            reason = sqlite3_errmsg(store->db_);
            return OpenResult::Failed;
        }
        if (shape == TableShape::Other || (shape == TableShape::Absent && *version > 0)) {
            if (shape == TableShape::Absent) reason = "its settings table is missing";
            if (IsCorruption(code)) reason = sqlite3_errmsg(store->db_);
            return OpenResult::Corrupt;
        }
        if (*version < kSchemaVersion) {
            std::string error;
            code = store->Migrate(static_cast<int>(*version), error);
            if (code != SQLITE_OK) {
                reason = "bringing its layout forward failed : " + error;
                return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
            }
        }
        // A sound database whose settings table is not ours cannot serve either; a statement that
        // fails for another reason (busy, out of memory, a read error) is no sign of damage.
        code = store->Prepare();
        if (code != SQLITE_OK) {
            reason = sqlite3_errmsg(store->db_);
            return (code & 0xFF) == SQLITE_ERROR || IsCorruption(code) ? OpenResult::Corrupt
                                                                       : OpenResult::Failed;
        }
        // WAL: a write appends to the journal and is committed there.  synchronous FULL syncs the
        // journal at every commit, so a returned write outlives a kill and a power cut alike.
        code = sqlite3_exec(store->db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                            nullptr);
        if (code != SQLITE_OK) {
            reason = sqlite3_errmsg(store->db_);
            return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
        }
        out = std::move(store);
        return OpenResult::Ok;
    };

    std::shared_ptr<SqliteSettingsStore> store;
    std::string reason;
    OpenResult result = tryOpen(store, reason);
    if (result == OpenResult::Corrupt) {
        const fs::path aside = MoveAside(file);
        Log::Error(Log::Text("Settings database ", file.string(), " is damaged (", reason, "); moved to ",
                             aside.string(), " and starting with fresh settings"));
        result = tryOpen(store, reason);
    }
    if (result != OpenResult::Ok) {
        Log::Error(Log::Text("Settings database ", file.string(), " could not be opened : ", reason));
        return nullptr;
    }
    return store;
}

int SqliteSettingsStore::Migrate(int fromVersion, std::string& error) {
    std::string steps = "BEGIN IMMEDIATE;";
    for (int v = fromVersion; v < kSchemaVersion; ++v) steps += kMigrations[v];
    steps += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
    const int code = sqlite3_exec(db_, steps.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);  // before the rollback resets it
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return code;
}

int SqliteSettingsStore::Prepare() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"SELECT value FROM settings WHERE key = ?1", &select_},
        {"INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value",
         &upsert_},
        {"DELETE FROM settings WHERE key = ?1", &delete_},
        {"DELETE FROM settings", &deleteAll_},
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},
        {"ROLLBACK", &rollback_},
    };
    for (const auto& [sql, statement] : statements) {
        const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

void SqliteSettingsStore::Close() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    for (sqlite3_stmt** statement :
         {&select_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // The last connection to close folds the journal into the file and removes -wal and -shm.
    const int code = sqlite3_close(db_);
    if (code != SQLITE_OK) {
        Log::Error(Log::Text("Settings database could not be closed : ", sqlite3_errmsg(db_)));
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

void SqliteSettingsStore::CloseForGame() {
    if (auto* store = dynamic_cast<SqliteSettingsStore*>(&SettingsStore::Current())) store->Close();
}

bool SqliteSettingsStore::Closed(std::string_view what) const {
    if (db_) return false;
    Log::Error(Log::Text("Settings ", what, " after the settings file was closed"));
    return true;
}

void SqliteSettingsStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) Log::Error(Log::Text("Settings ", what, " failed : ", sqlite3_errmsg(db_)));
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(mutex_);
    if (Closed("read")) return defaultValue;
    Statement guard{select_};
    BindText(select_, 1, key);
    const int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        if (sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return defaultValue;
        const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return defaultValue;
        return static_cast<int>(value);
    }
    if (code != SQLITE_DONE) Log::Error(Log::Text("Settings read failed : ", sqlite3_errmsg(db_)));
    return defaultValue;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    if (Closed("write")) return;
    Statement guard{upsert_};
    BindText(upsert_, 1, key);
    sqlite3_bind_int64(upsert_, 2, value);
    RunWrite(upsert_, "write");
}

void SqliteSettingsStore::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::lock_guard lock(mutex_);
    if (Closed("write")) return;
    auto step = [this](sqlite3_stmt* statement) {
        Statement guard{statement};
        return sqlite3_step(statement) == SQLITE_DONE;
    };
    if (!step(begin_)) {
        Log::Error(Log::Text("Settings write failed : ", sqlite3_errmsg(db_)));
        return;
    }
    bool ok = true;
    for (const auto& [key, value] : values) {
        Statement guard{upsert_};
        BindText(upsert_, 1, key);
        sqlite3_bind_int64(upsert_, 2, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (ok && step(commit_)) return;
    Log::Error(Log::Text("Settings write failed : ", sqlite3_errmsg(db_)));
    if (!sqlite3_get_autocommit(db_)) step(rollback_);
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mutex_);
    if (Closed("read")) return std::string(defaultValue);
    Statement guard{select_};
    BindText(select_, 1, key);
    const int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        if (sqlite3_column_type(select_, 0) != SQLITE_TEXT) return std::string(defaultValue);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
    }
    if (code != SQLITE_DONE) Log::Error(Log::Text("Settings read failed : ", sqlite3_errmsg(db_)));
    return std::string(defaultValue);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    if (Closed("write")) return;
    Statement guard{upsert_};
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    RunWrite(upsert_, "write");
}

bool SqliteSettingsStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (Closed("read")) return false;
    Statement guard{select_};
    BindText(select_, 1, key);
    const int code = sqlite3_step(select_);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Log::Error(Log::Text("Settings read failed : ", sqlite3_errmsg(db_)));
    return code == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (Closed("delete")) return;
    Statement guard{delete_};
    BindText(delete_, 1, key);
    RunWrite(delete_, "delete");
}

void SqliteSettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (Closed("delete all")) return;
    Statement guard{deleteAll_};
    RunWrite(deleteAll_, "delete all");
}

void SqliteSettingsStore::Save() {
    std::lock_guard lock(mutex_);
    if (Closed("flush")) return;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) Log::Error(Log::Text("Settings flush failed : ", sqlite3_errmsg(db_)));
}

}  // namespace pomerel
