/*
 * Turns SQLite's C calls into C++ objects and raises StorageError when opening, preparing,
 * binding, stepping or executing fails. Query lends a statement from the connection's cache; the
 * caller binds, steps and reads it, and the query's destructor readies it for reuse. Two live
 * queries with the same SQL on one connection share one statement, so the first must be gone
 * before the second starts.
 */
#include "storage/SqliteConnection.h"

#include "core/Storage.h"

namespace pomerel::server {

SqliteQuery::~SqliteQuery() {
    sqlite3_reset(statement_);
    // Reset keeps the bound values, so they are cleared separately; otherwise a parameter left
    // unbound would reuse the previous value.
    sqlite3_clear_bindings(statement_);
}

SqliteQuery& SqliteQuery::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) connection_.Fail("bind");
    return *this;
}

SqliteQuery& SqliteQuery::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be bound.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK) {
        connection_.Fail("bind");
    }
    return *this;
}

bool SqliteQuery::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    connection_.Fail("step");
}

std::string SqliteQuery::Text(int column) const {
    // The text is fetched before its length because fetching may convert the value to UTF-8. A
    // NULL column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

SqliteConnection::SqliteConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle to close; its message is copied first.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open the database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    Execute("PRAGMA journal_mode=WAL");
    // FULL: a sync the game was told about survives a power cut too.
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses to close while statements are unfinalized.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

SqliteQuery SqliteConnection::Query(const char* sql) {
    auto it = statements_.find(std::string_view(sql));
    if (it == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
        it = statements_.emplace(sql, statement).first;
    }
    return SqliteQuery(*this, it->second);
}

void SqliteConnection::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(std::string("SQLite: ") + message);
    }
}

void SqliteConnection::Fail(std::string_view what) const {
    throw StorageError("SQLite " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

}  // namespace pomerel::server
