#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pomerel::server {

class SqliteConnection;

// One use of a prepared statement: bind, step, read; reset and cleared when it goes away so the
// cached statement is ready for the next use.
class SqliteQuery {
public:
    SqliteQuery(SqliteConnection& connection, sqlite3_stmt* statement)
        : connection_(connection), statement_(statement) {}
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteQuery& Bind(int index, int64_t value);
    SqliteQuery& Bind(int index, std::string_view text);
    // True while a row is there to read; throws StorageError on failure.
    bool Step();
    void Run() {
        while (Step()) {
        }
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const;

private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
};

// One SQLite connection with its cache of prepared statements.  Used by one thread at a time.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The statement for this SQL text, prepared once per connection.
    SqliteQuery Query(const char* sql);
    // Runs SQL without parameters (schema changes, transaction control).
    void Execute(const char* sql);

    [[noreturn]] void Fail(std::string_view what) const;

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace pomerel::server
