#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/SocialLogin.h"

namespace pomerel {

// The social login of this build: the development identity provider of the game's own server.
// Logging in asks "/idp/login" for an access token for the player's name; the profile request goes
// to "/me" with the token in the Authorization header.  The player's name (not the token) is kept in
// the stored settings under "SOCIAL_LOGIN_NAME", so that, as with a real social network, a player
// who logged in stays logged in after a restart: Init() asks for a fresh token for that name.
class DevSocialLogin : public SocialLogin {
public:
    // `serverUrl` without a trailing slash; `playerName` is the name a login asks for.
    DevSocialLogin(std::string serverUrl, std::string playerName);

    void SetPlayerName(std::string name) { playerName_ = std::move(name); }
    void SetServerUrl(std::string serverUrl) { serverUrl_ = std::move(serverUrl); }

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) override;
    void LogOut() override;
    std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> callback) override;

    static constexpr const char* kNameKey = "SOCIAL_LOGIN_NAME";
    static constexpr double kTimeout = 15.0;

private:
    void RequestToken(const std::string& name, std::function<void(const std::string& error)> done);

    std::string serverUrl_;
    std::string playerName_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::optional<AccessToken> token_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers after destruction are dropped
};

}  // namespace pomerel
