/*
 * Runs a small HTTP server on a free loopback port and sends what it receives on to the real
 * server on serverPort. Each request is first recorded, then perhaps given an ended session, then
 * forwarded, and the answer is copied back or replaced by a 504. Handlers run on the server's
 * threads while the test calls in from its own, so the record and the session flag share one
 * mutex.
 */
#include "InterceptingProxy.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "device/KelMisc.h"
#include "platform/WWWForm.h"

namespace pomerel::test {

InterceptingProxy::InterceptingProxy(int serverPort)
    : serverPort_(serverPort), server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so that stop() has no idle connection to wait for.
    server_->set_keep_alive_max_count(1);
    // The body is read as it came (httplib's own form reading stops at 8 KB, below a stage upload).
    auto forward = [this](const httplib::Request& request, httplib::Response& response, std::string body) {
        {
            // The lock is released before the request is forwarded, so Requests() never waits for
            // the real server.
            std::lock_guard lock(mutex_);
            std::string params;
            // Skips the 7 characters of "params=". The false keeps a plus sign as it is, since
            // Base64 uses it as a digit.
            if (body.rfind("params=", 0) == 0) params = httplib::detail::decode_url(body.substr(7), false);
            // Recorded before the session is swapped, so Requests() shows what the game really
            // sent.
            sent_.push_back({request.path, KelMisc::DecodeBase64(params).value_or("")});
            if (endNextSession_ && sent_.back().params.find("\"sessionToken\"") != std::string::npos) {
                // The server sees the session of someone whose session has run out.
                endNextSession_ = false;
                // The ordered type keeps the members in the order the game wrote them.
                auto fields = nlohmann::ordered_json::parse(sent_.back().params);
                fields["sessionToken"] = "pa1.ended.session";
                body = "params=" + WWWForm::Escape(KelMisc::EncodeBase64(fields.dump()));
            }
        }
        httplib::Client server("127.0.0.1", serverPort_);
        httplib::Headers headers;
        for (const auto& name : {"Authorization"}) {
            if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
        }
        httplib::Result answer =
            request.method == "POST"
                ? server.Post(request.path, headers, body, request.get_header_value("Content-Type"))
                : server.Get(request.target, headers);
        // The drop flag is looked at only after the exchange, when the server has already done its
        // work.
        if (!answer || dropAnswers_) {
            response.status = 504;
            return;
        }
        response.status = answer->status;
        response.set_content(answer->body, answer->get_header_value("Content-Type"));
    };
    server_->Post(R"(/.*)", [forward](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        forward(request, response, std::move(body));
    });
    server_->Get(R"(/.*)", [forward](const httplib::Request& request, httplib::Response& response) {
        forward(request, response, {});
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The constructor returns only once the server is running, so callers can connect at once and
    // the destructor's stop() finds a server to stop.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

InterceptingProxy::~InterceptingProxy() {
    server_->stop();
    thread_.join();
}

std::vector<InterceptingProxy::Sent> InterceptingProxy::Requests() {
    std::lock_guard lock(mutex_);
    return sent_;
}

}  // namespace pomerel::test
