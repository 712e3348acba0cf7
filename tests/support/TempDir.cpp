/*
 * Creates a uniquely named directory under the system's temporary path on construction, then
 * deletes it with its contents on destruction, ignoring removal errors.
 */
#include "TempDir.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace pomerel::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pomerel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace pomerel::test
