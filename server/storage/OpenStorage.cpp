/*
 * Chooses the storage engine by the prefix of the setting; anything without a PostgreSQL prefix is
 * taken as an SQLite path.
 */
#include "storage/OpenStorage.h"

#include "storage/PostgresStorage.h"
#include "storage/SqliteStorage.h"

namespace pomerel::server {

std::unique_ptr<Storage> OpenStorage(const std::string& url) {
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresStorage>(url);
    }
    // The prefix is 7 characters long: "sqlite:data.db" gives "data.db".
    std::string path = url.rfind("sqlite:", 0) == 0 ? url.substr(7) : url;
    if (path.empty()) throw StorageError("the database setting names no file");
    return std::make_unique<SqliteStorage>(path);
}

}  // namespace pomerel::server
