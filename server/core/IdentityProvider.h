#pragma once

#include <optional>
#include <string>

#include "core/Credentials.h"
#include "core/Reply.h"

namespace pomerel::server {

// The development identity provider that stands in for the social network: a login with a name
// gives a signed access token; "/me" answers the profile of a valid token in the social network's
// shape.  It proves nothing beyond "someone asked for this name", which is what a development
// server needs; the game server's own calls only trust what its tokens say.
class IdentityProvider {
public:
    explicit IdentityProvider(const Credentials& credentials) : credentials_(credentials) {}

    // POST /idp/login with form fields name and (optional) expires_in.
    Reply Login(const std::optional<std::string>& name, const std::optional<std::string>& expiresIn) const;
    // GET /me; baseUrl is the address the picture is served from.
    Reply Me(const std::string& accessToken, const std::string& baseUrl) const;
    // GET /idp/picture/<id>.png
    static Reply Picture();

private:
    const Credentials& credentials_;
};

}  // namespace pomerel::server
