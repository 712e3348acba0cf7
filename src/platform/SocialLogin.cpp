/*
 * Holds the one service the game talks to and supplies a fallback while none is installed. Current
 * fills an empty slot on demand and Install replaces its content, so a reference from Current may
 * dangle after Install unless something else shares ownership.
 */
#include "platform/SocialLogin.h"

namespace pomerel {

namespace {

// The service before the game has installed one: it starts, has no user, and every login fails.
class NoSocialLogin : public SocialLogin {
public:
    void Init(std::function<void()> onInitComplete) override {
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    }
    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override { return false; }
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const LoginResult&)> callback) override {
        // The first field, cancelled, stays false, so the caller sees an error and not a player
        // who backed out.
        if (callback) callback({false, "the social login is not set up"});
    }
    void LogOut() override {}
    std::optional<AccessToken> CurrentAccessToken() const override { return std::nullopt; }
    void GraphGet(const std::string&, std::function<void(const GraphResult&)> callback) override {
        if (callback) callback({false, "the social login is not set up", {}});
    }

private:
    bool initialized_ = false;
};

std::shared_ptr<SocialLogin>& Slot() {
    static std::shared_ptr<SocialLogin> slot;
    return slot;
}

}  // namespace

SocialLogin& SocialLogin::Current() {
    auto& slot = Slot();
    // After Install(nullptr) this creates a new fallback, which is uninitialised until its own
    // Init runs.
    if (!slot) slot = std::make_shared<NoSocialLogin>();
    return *slot;
}

void SocialLogin::Install(std::shared_ptr<SocialLogin> service) {
    Slot() = std::move(service);
}

}  // namespace pomerel
