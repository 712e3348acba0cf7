/*
 * Makes and reads two kinds of signed token. Nothing is stored here, so a check needs only the
 * signer and the clock. Each issuer writes three text fields in a fixed order and its checker
 * reads them back by position, so the two must change together.
 */
#include "core/Credentials.h"

#include <openssl/rand.h>

#include <charconv>

namespace pomerel::server {

namespace {

constexpr const char* kAccessKind = "pa1";
constexpr const char* kSessionKind = "ps1";

// Takes the whole text or nothing: "12x" stops at the x and empty text is an error, so both give
// nullopt.
std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Credentials::Credentials(TokenSigner signer, std::function<int64_t()> now)
    : signer_(std::move(signer)), now_(std::move(now)) {}

std::string Credentials::SocialIdFor(const std::string& name) const {
    const std::string mac = signer_.Mac("social-id\n" + name);
    uint64_t number = 0;
    for (int i = 0; i < 8; ++i)
        number = (number << 8) | static_cast<unsigned char>(mac[static_cast<size_t>(i)]);
    constexpr uint64_t kSpan = 1'000'000'000'000'000ULL;  // 15 digits after the leading 1
    // The sum runs from kSpan to 2 * kSpan - 1, so the length stays at 16 digits: a remainder of
    // 42 gives "1000000000000042".
    return std::to_string(kSpan + number % kSpan);
}

std::string Credentials::IssueAccess(const std::string& name, int64_t lifetimeSeconds) const {
    const int64_t expiresAt = now_() + lifetimeSeconds;
    return signer_.Sign(kAccessKind, {SocialIdFor(name), std::to_string(expiresAt), name});
}

std::optional<AccessGrant> Credentials::CheckAccess(const std::string& token) const {
    const auto fields = signer_.Verify(kAccessKind, token);
    if (!fields || fields->size() != 3) return std::nullopt;
    const auto expiresAt = ParseInt((*fields)[1]);
    // The expiry second itself is already too late: issued at 1000 for 60 seconds, a token passes
    // at 1059 and is refused at 1060.
    if (!expiresAt || *expiresAt <= now_()) return std::nullopt;
    return AccessGrant{(*fields)[0], (*fields)[2], *expiresAt};
}

std::string Credentials::IssueSession(int64_t userId, int64_t& expiresAt) const {
    expiresAt = now_() + kSessionSeconds;
    unsigned char nonce[12];
    RAND_bytes(nonce, sizeof nonce);
    return signer_.Sign(kSessionKind,
                        {std::to_string(userId), std::to_string(expiresAt),
                         TokenSigner::EncodeUrlBase64(std::string(reinterpret_cast<char*>(nonce), 12))});
}

// The id is what was signed at issue. Whether the account still exists is for the caller to look
// up, as EditorCalls::Administrator does.
std::optional<int64_t> Credentials::CheckSession(const std::string& token) const {
    const auto fields = signer_.Verify(kSessionKind, token);
    if (!fields || fields->size() != 3) return std::nullopt;
    const auto userId = ParseInt((*fields)[0]);
    const auto expiresAt = ParseInt((*fields)[1]);
    if (!userId || !expiresAt || *expiresAt <= now_()) return std::nullopt;
    return userId;
}

}  // namespace pomerel::server
