#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace pomerel::test {

// A plain HTTP client speaking the game's envelope to a server under test (the real game client
// is tested elsewhere; these tests drive the server directly, bad requests included).
class GameClient {
public:
    explicit GameClient(int port);
    ~GameClient();

    // POSTs params = Base64 of the object's compact text; the parsed answer (null when the body
    // is not JSON).  httpStatus receives the HTTP status (0 when the call failed).
    nlohmann::json Call(const std::string& path, const nlohmann::json& params, int* httpStatus = nullptr);
    // POSTs the raw form body as it is.
    nlohmann::json Raw(const std::string& path, const std::string& formBody, int* httpStatus = nullptr);

    // An access token of the identity provider for the name.
    std::string AccessToken(const std::string& name, int expiresIn = 0);

    // Logs the name in (identity provider, then "/user/Login" with the extra fields); the answer.
    nlohmann::json Login(const std::string& name, nlohmann::json fields = nlohmann::json::object());

    httplib::Client& Http() { return *http_; }

    static std::string NewRequestId();

private:
    std::unique_ptr<httplib::Client> http_;
};

// "result_packet"."status" of an answer (-1 when there is none).
int StatusOf(const nlohmann::json& answer);

}  // namespace pomerel::test
