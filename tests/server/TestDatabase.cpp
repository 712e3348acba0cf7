/*
 * Sets up a separate database for a test and gives its URL, or a reason to skip. SQLite needs only
 * a path in the temporary folder; any other engine name is treated as PostgreSQL, where a database
 * is created through a short-lived admin connection to the cluster. The stored name doubles as the
 * sign that there is something to drop at the end.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>

namespace pomerel::test {

namespace {

// A missing or empty file gives an empty string, which the constructor takes as "not there".
std::string ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

TestDatabase::TestDatabase(const std::string& engine) {
    if (engine == "sqlite") {
        url_ = "sqlite:" + (temp_ / "pomerel.db").string();
        return;
    }
    const char* clusterDir = std::getenv("POMEREL_TEST_PG_DIR");
    if (!clusterDir || !*clusterDir) {
        skipReason_ =
            "PostgreSQL tests need the cluster of the test command (POMEREL_TEST_PG_DIR is not set)";
        return;
    }
    clusterUrl_ = ReadLine(std::filesystem::path(clusterDir) / "url");
    if (clusterUrl_.empty()) {
        const std::string why = ReadLine(std::filesystem::path(clusterDir) / "skip");
        skipReason_ =
            "PostgreSQL is not available: " + (why.empty() ? std::string("no cluster was started") : why);
        return;
    }
    // The process id separates test programs running side by side, the counter the databases
    // within one: process 4242 makes pomerel_test_4242_0, then pomerel_test_4242_1.
    static std::atomic<int> counter{0};
    name_ = "pomerel_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    try {
        pqxx::connection admin(clusterUrl_);
        // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block.
        pqxx::nontransaction work(admin);
        work.exec("DROP DATABASE IF EXISTS " + name_);
        work.exec("CREATE DATABASE " + name_);
    } catch (const std::exception& error) {
        skipReason_ = std::string("PostgreSQL is not available: ") + error.what();
        // The destructor still runs after this return, and an empty name tells it to drop nothing.
        name_.clear();
        return;
    }
    // Swaps the database name and keeps the parameters: skipping the 9 characters of "/postgres"
    // leaves the text from "?" on.
    const size_t slash = clusterUrl_.find("/postgres?");
    url_ = clusterUrl_.substr(0, slash) + "/" + name_ + clusterUrl_.substr(slash + 9);
}

TestDatabase::~TestDatabase() {
    if (name_.empty()) return;
    try {
        pqxx::connection admin(clusterUrl_);
        pqxx::nontransaction work(admin);
        // FORCE ends sessions still connected to the database, which would otherwise make the drop
        // fail.
        work.exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes away with the test run anyway.
    }
}

}  // namespace pomerel::test
