/*
 * Turns JSON objects into the form posts that the server under test expects and parses what comes
 * back. Call encodes and escapes the object and hands it to Raw, which does the post; Login first
 * fetches an access token, then goes through Call. All requests of one object share a single
 * kept-alive HTTP client. Failed calls and bodies that are not JSON come back as null, which
 * StatusOf maps to -1.
 */
#include "GameClient.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <cstdio>

#include "device/KelMisc.h"

namespace pomerel::test {

namespace {

std::string FormEscape(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 valid for isalnum and keeps c >> 4 within 0 to 15 as
    // an index.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Base64 text can hold '+', which a form decoder reads as a space, and '=', which
            // becomes "%3D" here.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

GameClient::GameClient(int port) : http_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    http_->set_keep_alive(true);
    http_->set_tcp_nodelay(true);  // as the game's client does; without it each call waits for a delayed ACK
    http_->set_read_timeout(30, 0);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
GameClient::~GameClient() = default;

nlohmann::json GameClient::Raw(const std::string& path, const std::string& formBody, int* httpStatus) {
    auto result = http_->Post(path.c_str(), formBody, "application/x-www-form-urlencoded");
    if (httpStatus) *httpStatus = result ? result->status : 0;
    if (!result) {
        std::fprintf(stderr, "POST %s failed: %s\n", path.c_str(),
                     httplib::to_string(result.error()).c_str());
        return nullptr;
    }
    // With exceptions turned off, a parse error yields a discarded value, which is changed to null
    // below.
    auto value = nlohmann::json::parse(result->body, nullptr, false);
    return value.is_discarded() ? nlohmann::json(nullptr) : value;
}

nlohmann::json GameClient::Call(const std::string& path, const nlohmann::json& params, int* httpStatus) {
    const std::string encoded = KelMisc::EncodeBase64(params.dump());
    return Raw(path, "params=" + FormEscape(encoded), httpStatus);
}

std::string GameClient::AccessToken(const std::string& name, int expiresIn) {
    httplib::Params form{{"name", name}};
    if (expiresIn > 0) form.emplace("expires_in", std::to_string(expiresIn));
    auto result = http_->Post("/idp/login", form);
    if (!result || result->status != 200) return {};
    return nlohmann::json::parse(result->body)["access_token"].get<std::string>();
}

nlohmann::json GameClient::Login(const std::string& name, nlohmann::json fields) {
    fields["accessToken"] = AccessToken(name);
    // A caller's own requestID is kept, so a test can repeat a login under the same id.
    if (!fields.contains("requestID")) fields["requestID"] = NewRequestId();
    return Call("/user/Login", fields);
}

std::string GameClient::NewRequestId() {
    // The counter is atomic because threads with separate clients share it; the process id keeps
    // parallel test processes apart.
    static std::atomic<int> next{0};
    return "req-" + std::to_string(::getpid()) + "-" + std::to_string(next++);
}

int StatusOf(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("result_packet")) return -1;
    return answer["result_packet"].value("status", -1);
}

}  // namespace pomerel::test
