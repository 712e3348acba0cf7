#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomerel::server {

// Signed tokens: "<kind>.<fields>.<mac>", the fields joined by line breaks and written in URL-safe
// Base64, the MAC an HMAC-SHA256 over "<kind>.<fields>" with the server's key.  A token of one kind
// never passes as another kind.
class TokenSigner {
public:
    explicit TokenSigner(std::string key) : key_(std::move(key)) {}

    // Fields must not contain line breaks.
    std::string Sign(std::string_view kind, const std::vector<std::string>& fields) const;
    // The fields of a token of that kind whose MAC is right, or nothing.
    std::optional<std::vector<std::string>> Verify(std::string_view kind, std::string_view token) const;

    // HMAC-SHA256 of the data with the key, as raw bytes.
    std::string Mac(std::string_view data) const;

    static std::string EncodeUrlBase64(std::string_view bytes);
    static std::optional<std::string> DecodeUrlBase64(std::string_view text);

private:
    std::string key_;
};

}  // namespace pomerel::server
