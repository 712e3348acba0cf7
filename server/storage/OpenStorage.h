#pragma once

#include <memory>
#include <string>

#include "core/Storage.h"

namespace pomerel::server {

// The engine a --db setting names: "sqlite:PATH" (or a bare path) or "postgresql://…" /
// "postgres://…".  Runs the schema migrations before returning.  Throws StorageError.
std::unique_ptr<Storage> OpenStorage(const std::string& url);

}  // namespace pomerel::server
