#include "app/HttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>

#include "app/BoundedThreadPool.h"
#include "core/Envelope.h"
#include "core/FormBody.h"
#include "foundation/Log.h"

namespace pomerel::server {

namespace {

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.httpStatus;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType.c_str());
}

std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) == 0) return header.substr(7);
    return req.get_param_value("access_token");
}

}  // namespace

HttpServer::HttpServer(GameService& game, IdentityProvider& identity, RemoteConfig& config,
                       HttpSettings settings)
    : game_(game),
      identity_(identity),
      config_(config),
      settings_(std::move(settings)),
      http_(std::make_unique<httplib::Server>()) {
    const size_t threads = settings_.threads;
    const size_t queue = settings_.queue;
    http_->new_task_queue = [threads, queue] { return new BoundedThreadPool(threads, queue); };
    http_->set_tcp_nodelay(true);
    // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server share the port.
    http_->set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = socket;
    });
    http_->set_payload_max_length(settings_.bodyLimit);
    http_->set_read_timeout(settings_.readTimeoutSeconds, 0);
    http_->set_write_timeout(settings_.writeTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(settings_.keepAliveSeconds);
    http_->set_keep_alive_max_count(settings_.keepAliveMaxRequests);
    Route();
}

HttpServer::~HttpServer() = default;

void HttpServer::Route() {
    for (const std::string& path : GameService::Paths()) {
        // The body is read here rather than by the library, whose own form reader stops at 8 KB.
        http_->Post(path, [this, path](const httplib::Request&, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
            std::string body;
            bool tooLarge = false;
            const bool complete = reader([&](const char* data, size_t length) {
                if (body.size() + length > settings_.bodyLimit) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (tooLarge || (!complete && res.status == 413)) {
                Send(res, Reply{413, Envelope::Refusal({Status::TooLarge, "request body is too large"})});
                return;
            }
            if (!complete) return;  // the client went away mid-request; nothing was read or written
            auto params = FormField(body, "params");
            // A client that forgot to escape '+' sends it as a space; Base64 has no spaces.
            if (params) std::replace(params->begin(), params->end(), ' ', '+');
            Send(res, game_.Handle(path, params));
        });
    }
    http_->Post("/idp/login", [this](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
        std::string body;
        const bool complete = reader([&](const char* data, size_t length) {
            if (body.size() + length > 8192) return false;
            body.append(data, length);
            return true;
        });
        if (!complete) {
            res.status = 413;
            return;
        }
        auto name = FormField(body, "name");
        if (!name && req.has_param("name")) name = req.get_param_value("name");
        auto expiresIn = FormField(body, "expires_in");
        if (!expiresIn && req.has_param("expires_in")) expiresIn = req.get_param_value("expires_in");
        Send(res, identity_.Login(name, expiresIn));
    });
    http_->Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
        // The picture is served from the address the player reached this server at.
        const std::string host = req.get_header_value("Host");
        const bool plainHost =
            !host.empty() && host.size() < 256 &&
            host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") ==
                std::string::npos;
        Send(res,
             identity_.Me(BearerToken(req),
                          "http://" + (plainHost ? host : settings_.host + ":" + std::to_string(port_))));
    });
    http_->Get(R"(/idp/picture/\d{1,20}\.png)", [](const httplib::Request&, httplib::Response& res) {
        Send(res, IdentityProvider::Picture());
    });
    http_->Get("/config/remote",
               [this](const httplib::Request&, httplib::Response& res) { Send(res, config_.Serve()); });
    http_->Get("/health",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });

    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const Failure failure = res.status == 413 ? Failure{Status::TooLarge, "request body is too large"}
                                : res.status == 404
                                    ? Failure{Status::NotFound, "no such call"}
                                    : Failure{Status::BadEnvelope, "the request could not be read"};
        res.set_content(Envelope::Refusal(failure), "application/json");
    });
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        Log::Error(Log::Text("Request failed on ", req.path));
        res.status = 500;
        res.set_content(
            Envelope::Refusal({Status::ServerFailed, "the server could not complete the request"}),
            "application/json");
    });
}

int HttpServer::Bind() {
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port(settings_.host);
    } else {
        port_ = http_->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1;
    }
    // Listening again on the bound socket widens its backlog.
    if (port_ > 0 && listenSocket_ >= 0) ::listen(listenSocket_, settings_.listenBacklog);
    return port_;
}

bool HttpServer::Run() {
    return http_->listen_after_bind();
}

void HttpServer::Stop() {
    http_->stop();
}

}  // namespace pomerel::server
