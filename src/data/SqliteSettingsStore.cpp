#include "data/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "foundation/Log.h"

namespace pomerel {

namespace fs = std::filesystem;

namespace {

enum class OpenResult { Ok, Corrupt, Failed };

constexpr int busyTimeoutMs = 5000;

// Bind a key or text without copying: every statement is stepped and reset before the call returns.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool IsCorruption(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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
        if (code == SQLITE_OK) {
            code = sqlite3_exec(
                store->db_,
                "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                nullptr, nullptr, nullptr);
        }
        if (code != SQLITE_OK) {
            reason = sqlite3_errmsg(store->db_);
            return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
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
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

void SqliteSettingsStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) Log::Error(Log::Text("Settings ", what, " failed : ", sqlite3_errmsg(db_)));
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(mutex_);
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
    Statement guard{upsert_};
    BindText(upsert_, 1, key);
    sqlite3_bind_int64(upsert_, 2, value);
    RunWrite(upsert_, "write");
}

void SqliteSettingsStore::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::lock_guard lock(mutex_);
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
    Statement guard{upsert_};
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    RunWrite(upsert_, "write");
}

bool SqliteSettingsStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    Statement guard{select_};
    BindText(select_, 1, key);
    const int code = sqlite3_step(select_);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Log::Error(Log::Text("Settings read failed : ", sqlite3_errmsg(db_)));
    return code == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    Statement guard{delete_};
    BindText(delete_, 1, key);
    RunWrite(delete_, "delete");
}

void SqliteSettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    Statement guard{deleteAll_};
    RunWrite(deleteAll_, "delete all");
}

void SqliteSettingsStore::Save() {
    std::lock_guard lock(mutex_);
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) Log::Error(Log::Text("Settings flush failed : ", sqlite3_errmsg(db_)));
}

}  // namespace pomerel
