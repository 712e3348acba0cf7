#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pomerel::server {

// The key that signs access and session tokens.  It comes from the environment setting
// POMEREL_SERVER_KEY (hexadecimal) or from the key file; with neither, a random key is made and
// written to the key file, readable by its owner only.  The key is never printed.
class ServerKey {
public:
    static constexpr const char* kEnvironmentName = "POMEREL_SERVER_KEY";
    static constexpr size_t kMinBytes = 32;

    // The key's bytes, or an error text (which never contains the key).  Other keys of the server
    // (the sandbox store's) come the same way from their own setting and file.
    static std::optional<std::string> Load(const std::filesystem::path& keyFile, std::string& error,
                                           const char* environmentName = kEnvironmentName);

    static std::optional<std::string> FromHex(std::string_view hex);
    static std::string ToHex(std::string_view bytes);
};

}  // namespace pomerel::server
