#pragma once

#include <vector>

namespace pomerel::server {

// The schema's steps, oldest first.  A database records the steps it has run in
// "schema_migrations"; at start the server runs the ones it lacks, each in its own transaction.
// Steps are constant SQL texts (nothing from outside goes into them) and are never changed once
// released: a change of the schema is a new step.
struct Schema {
    static const std::vector<const char*>& SqliteSteps();
    static const std::vector<const char*>& PostgresSteps();
};

}  // namespace pomerel::server
