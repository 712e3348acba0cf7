/*
 * Answers login, profile and picture requests without keeping any state of its own. Login checks
 * the name and the lifetime, then has Credentials issue the token; Me has Credentials check such a
 * token and builds the profile from the grant inside it, so no account is looked up. Refusals
 * share one JSON error shape.
 */
#include "core/IdentityProvider.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace pomerel::server {

namespace {

Reply ProviderError(int httpStatus, int code, const std::string& message) {
    nlohmann::ordered_json body;
    body["error"] = {{"message", message}, {"type", "OAuthException"}, {"code", code}};
    return Reply{httpStatus, body.dump()};
}

// 1-64 characters of valid UTF-8 without control characters.
bool IsGoodName(const std::string& name) {
    if (name.empty()) return false;
    size_t characters = 0;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length of the character: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0x80 fits no pattern, gives 0 and is refused as a start.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked before the loop below reads the following bytes, which could
        // otherwise lie past the end.
        if (length == 0 || i + length > name.size()) return false;
        if (length == 1 && (c < 0x20 || c == 0x7F)) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(name[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
        ++characters;
    }
    // The limit counts characters, not bytes, so a name of 64 four-byte characters is 256 bytes
    // long and still accepted.
    return characters <= 64;
}

}  // namespace

Reply IdentityProvider::Login(const std::optional<std::string>& name,
                              const std::optional<std::string>& expiresIn) const {
    if (!name || !IsGoodName(*name)) {
        return ProviderError(400, 100, "name must be 1-64 characters without control characters");
    }
    int64_t lifetime = Credentials::kAccessSeconds;
    if (expiresIn) {
        const auto [end, error] =
            std::from_chars(expiresIn->data(), expiresIn->data() + expiresIn->size(), lifetime);
        // The whole text must be the number: "60s" stops before the end, and an empty, overflowing
        // or '+'-signed text fails too. The limit in the message is written out and has to follow
        // kAccessSeconds.
        if (error != std::errc() || end != expiresIn->data() + expiresIn->size() || lifetime < 1 ||
            lifetime > Credentials::kAccessSeconds) {
            return ProviderError(400, 100, "expires_in must be a number of seconds from 1 to 5184000");
        }
    }
    nlohmann::ordered_json body;
    body["access_token"] = credentials_.IssueAccess(*name, lifetime);
    body["user_id"] = credentials_.SocialIdFor(*name);
    body["name"] = *name;
    body["expires_at"] = credentials_.Now() + lifetime;
    body["expires_in"] = lifetime;
    return Reply{200, body.dump()};
}

Reply IdentityProvider::Me(const std::string& accessToken, const std::string& baseUrl) const {
    const auto grant = credentials_.CheckAccess(accessToken);
    if (!grant) return ProviderError(401, 190, "Invalid OAuth access token.");
    nlohmann::ordered_json body;
    body["id"] = grant->socialId;
    body["name"] = grant->name;
    body["picture"]["data"] = {{"height", 50},
                               {"is_silhouette", true},
                               {"url", baseUrl + "/idp/picture/" + grant->socialId + ".png"},
                               {"width", 50}};
    return Reply{200, body.dump()};
}

Reply IdentityProvider::Picture() {
    // A 1 × 1 grey PNG: every development player shares the same silhouette.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x3A, 0x7E, 0x9B, 0x55, 0x00,
        0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81,
        0xDD, 0x43, 0x6A, 0xF4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed because the data holds zero bytes, at the first of which a plain C
    // string would end.
    return Reply{200, std::string(reinterpret_cast<const char*>(png), sizeof png), "image/png"};
}

}  // namespace pomerel::server
