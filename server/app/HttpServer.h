#pragma once

#include <memory>
#include <string>

#include "app/HttpRequest.h"
#include "app/HttpSettings.h"
#include "core/GameService.h"
#include "core/IdentityProvider.h"
#include "core/RemoteConfig.h"
#include "core/SandboxStore.h"

namespace pomerel::server {

class HttpListener;

// The HTTP face of the server: the routes on top of the event-driven layer (HttpListener).
class HttpServer {
public:
    // `store`: the sandbox store's routes ("/sandbox-store/..."); none without it.
    HttpServer(GameService& game, IdentityProvider& identity, RemoteConfig& config, HttpSettings settings,
               SandboxStore* store = nullptr);
    ~HttpServer();

    // Binds the socket; the port actually bound, or -1.
    int Bind();
    // Serves until Stop (blocking).
    bool Run();
    void Stop();

    // The envelope's answer to a request the HTTP layer refuses before any route sees it.
    static Reply Refusal(int httpStatus);

private:
    Reply Route(const HttpRequest& request);
    Reply GameCall(const std::string& path, const HttpRequest& request);
    Reply Me(const HttpRequest& request);
    Reply IdentityLogin(const HttpRequest& request);
    Reply StoreCall(const HttpRequest& request);

    GameService& game_;
    IdentityProvider& identity_;
    RemoteConfig& config_;
    HttpSettings settings_;
    SandboxStore* store_ = nullptr;
    int port_ = -1;
    std::unique_ptr<HttpListener> listener_;
};

}  // namespace pomerel::server
