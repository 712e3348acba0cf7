#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pomerel {

// The social network as the game needs it: start the service, log in with read permissions, log out,
// the current access token, and a profile request.  Answers arrive on the main thread.  The game
// installs its implementation at start; until then a service that has no network answers.
class SocialLogin {
public:
    struct AccessToken {
        std::string userId;  // the account's id on the social network
        std::string token;   // the secret; never logged, never stored by the game
        std::chrono::system_clock::time_point expiresAt;
    };
    struct LoginResult {
        bool cancelled = false;
        std::string error;  // empty when the login worked or was cancelled
    };
    struct GraphResult {
        bool cancelled = false;
        std::string error;        // empty on success
        std::string rawResponse;  // the answer's text on success
    };

    virtual ~SocialLogin() = default;

    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> callback) = 0;
    virtual void LogOut() = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    // A GET of the profile request, e.g. "/me?fields=id,name,picture.type(square)".
    virtual void GraphGet(const std::string& query, std::function<void(const GraphResult&)> callback) = 0;

    static SocialLogin& Current();
    // Installs the service the game uses from now on; nullptr goes back to the one that is not set up.
    static void Install(std::shared_ptr<SocialLogin> service);
};

}  // namespace pomerel
