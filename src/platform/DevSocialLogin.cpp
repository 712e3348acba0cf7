/*
 * Logs a player in by name at an HTTP identity server and keeps the resulting token in memory.
 * Only the name goes to the settings, so Init asks for a fresh token when it finds a remembered
 * one. Init and LogInWithReadPermissions both go through RequestToken, which sets `token_`, and
 * GraphGet sends that token with its requests. The reply handlers hold a weak pointer to `alive_`
 * and drop an answer that comes after the object is gone.
 */
#include "platform/DevSocialLogin.h"

#include <nlohmann/json.hpp>

#include "device/KelMisc.h"
#include "foundation/SettingsStore.h"
#include "platform/HttpClient.h"
#include "platform/WWWForm.h"

namespace pomerel {

DevSocialLogin::DevSocialLogin(std::string serverUrl, std::string playerName)
    : serverUrl_(std::move(serverUrl)), playerName_(std::move(playerName)) {}

// An expired token counts as logged out, though it stays in `token_` until a new one replaces it
// or LogOut clears it.
bool DevSocialLogin::IsLoggedIn() const {
    return token_.has_value() && token_->expiresAt > std::chrono::system_clock::now();
}

void DevSocialLogin::Init(std::function<void()> onInitComplete) {
    // Once initialised, a repeat call answers at once and requests no new token.
    if (initialized_ || initializing_) {
        if (initialized_ && onInitComplete) onInitComplete();
        return;
    }
    const std::string remembered = SettingsStore::Current().GetString(kNameKey, "");
    if (remembered.empty()) {
        // Set before the callback, which runs inside this call when no name is remembered, so a
        // nested Init finds the work done.
        initialized_ = true;
        if (onInitComplete) onInitComplete();
        return;
    }
    initializing_ = true;
    std::weak_ptr<int> alive = alive_;
    // The error is not looked at: initialisation completes with or without a token, and IsLoggedIn
    // tells which.
    RequestToken(remembered, [this, alive, onInitComplete](const std::string&) {
        if (alive.expired()) return;
        initializing_ = false;
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void DevSocialLogin::LogInWithReadPermissions(const std::vector<std::string>&,
                                              std::function<void(const LoginResult&)> callback) {
    if (playerName_.empty()) {
        if (callback) callback({true, {}});  // nobody to log in: the player backed out
        return;
    }
    std::weak_ptr<int> alive = alive_;
    const std::string name = playerName_;
    RequestToken(name, [alive, name, callback](const std::string& error) {
        if (alive.expired()) return;
        // The name is stored only after success. A failed login leaves the remembered name and any
        // token already held as they were.
        if (error.empty()) SettingsStore::Current().SetString(kNameKey, name);
        if (callback) callback({false, error});
    });
}

// Both must go: with the name still stored, the next start's Init would log the same player in
// again.
void DevSocialLogin::LogOut() {
    token_.reset();
    SettingsStore::Current().DeleteKey(kNameKey);
}

// `done` must hold a function, as it is called without a test. An empty error means `token_` has
// already been set.
void DevSocialLogin::RequestToken(const std::string& name,
                                  std::function<void(const std::string& error)> done) {
    WWWForm form;
    form.AddField("name", name);
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = serverUrl_ + "/idp/login";
    request.body = form.Encode();
    request.contentType = std::string(WWWForm::kContentType);
    request.timeout = kTimeout;
    std::weak_ptr<int> alive = alive_;
    HttpClient::Instance().Send(
        std::move(request), [this, alive, done](const std::optional<std::string>& text) {
            // This has to come first, because the code below writes `token_` through `this`, which
            // dangles once the object is destroyed.
            if (alive.expired()) return;
            if (!text) {
                done("the identity provider did not answer");
                return;
            }
            // Parsing does not throw here: malformed text gives a discarded value, and text that
            // fails the nesting check becomes null. Neither is an object, so both end in the error
            // below.
            const auto answer = KelMisc::JsonNestingWithin(*text)
                                    ? nlohmann::json::parse(*text, nullptr, false)
                                    : nlohmann::json();
            // For anything but an object all three iterators are end(), so one test rejects a
            // wrong shape, a missing field and a wrong type alike.
            const auto token = answer.is_object() ? answer.find("access_token") : answer.end();
            const auto user = answer.is_object() ? answer.find("user_id") : answer.end();
            const auto expires = answer.is_object() ? answer.find("expires_at") : answer.end();
            if (token == answer.end() || !token->is_string() || user == answer.end() || !user->is_string() ||
                expires == answer.end() || !expires->is_number_integer()) {
                done("the identity provider's answer is not a token");
                return;
            }
            // `expires_at` is read as whole seconds since the system clock's epoch, which lets
            // IsLoggedIn compare it with now().
            token_ = AccessToken{
                user->get<std::string>(), token->get<std::string>(),
                std::chrono::system_clock::time_point(std::chrono::seconds(expires->get<int64_t>()))};
            done({});
        });
}

void DevSocialLogin::GraphGet(const std::string& query, std::function<void(const GraphResult&)> callback) {
    if (!token_) {
        if (callback) callback({false, "no user is logged in", {}});
        return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    // `query` is appended as it stands, so it brings its own leading slash and encoding.
    request.url = serverUrl_ + query;
    request.headers.push_back("Authorization: Bearer " + token_->token);
    // Longer than the login's own 10-second wait, which decides first.
    request.timeout = 2 * kTimeout;
    std::weak_ptr<int> alive = alive_;
    HttpClient::Instance().Send(
        std::move(request), [alive, callback](const std::optional<std::string>& text) {
            if (alive.expired() || !callback) return;
            if (!text) {
                callback({false, "the profile request failed", {}});
                return;
            }
            const auto answer = KelMisc::JsonNestingWithin(*text)
                                    ? nlohmann::json::parse(*text, nullptr, false)
                                    : nlohmann::json();
            if (!answer.is_object()) {
                callback({false, "the profile answer is not JSON", {}});
                return;
            }
            // A reply with an "error" member is a failure even though it arrived. Its message is
            // passed on if it is a string; an error that is no object yields end() and so the
            // general text.
            if (const auto error = answer.find("error"); error != answer.end()) {
                const auto message = error->is_object() ? error->find("message") : error->end();
                callback({false,
                          message != error->end() && message->is_string() ? message->get<std::string>()
                                                                          : "the profile request failed",
                          {}});
                return;
            }
            // The caller gets the raw text and parses it itself; the parse above only sorts out
            // failures.
            callback({false, {}, *text});
        });
}

}  // namespace pomerel
