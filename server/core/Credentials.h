#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/TokenSigner.h"

namespace pomerel::server {

// What a valid access token of the identity provider says.
struct AccessGrant {
    std::string socialId;
    std::string name;
    int64_t expiresAt = 0;
};

// Issues and checks the two kinds of signed token: the identity provider's access token (who the
// player is) and the game's session token (which account a call acts for).
class Credentials {
public:
    static constexpr int64_t kSessionSeconds = 7 * 24 * 3600;
    static constexpr int64_t kAccessSeconds = 60 * 24 * 3600;

    // now gives seconds since 1970 (UTC); tests pass their own clock.
    Credentials(TokenSigner signer, std::function<int64_t()> now);

    // The stable social id of a name: 16 decimal digits, the same for the same name and key.
    std::string SocialIdFor(const std::string& name) const;
    std::string IssueAccess(const std::string& name, int64_t lifetimeSeconds) const;
    std::optional<AccessGrant> CheckAccess(const std::string& token) const;

    std::string IssueSession(int64_t userId, int64_t& expiresAt) const;
    // The account of a valid, unexpired session.
    std::optional<int64_t> CheckSession(const std::string& token) const;

    int64_t Now() const { return now_(); }

private:
    TokenSigner signer_;
    std::function<int64_t()> now_;
};

}  // namespace pomerel::server
