#pragma once

#include <filesystem>
#include <string>

#include "TempDir.h"

namespace pomerel::test {

// The database one test runs against: a fresh SQLite file, or a fresh database in the cluster that
// the test command started (tests/server/pg-cluster.sh; its folder is in POMEREL_TEST_PG_DIR).
class TestDatabase {
public:
    explicit TestDatabase(const std::string& engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Empty when the database is there; otherwise the reason it is not (the test skips with it).
    const std::string& SkipReason() const { return skipReason_; }
    const std::string& Url() const { return url_; }
    // A fresh folder for the server's key, remote configuration and logs.
    std::filesystem::path DataDir() const { return temp_ / "data"; }

private:
    TempDir temp_;
    std::string url_;
    std::string skipReason_;
    std::string clusterUrl_;
    std::string name_;
};

}  // namespace pomerel::test
