#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/GameService.h"
#include "core/IdentityProvider.h"
#include "core/RemoteConfig.h"

namespace httplib {
class Server;
}

namespace pomerel::server {

struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    size_t threads = 64;
    size_t queue = 256;
    // The largest real body (a full stage upload or an editor level, both Base64 layers and URL
    // escapes included) stays under 200 KB; 1 MiB leaves room for levels yet to come.
    size_t bodyLimit = 1024 * 1024;
    int readTimeoutSeconds = 5;   // a client that sends nothing for this long is dropped
    int writeTimeoutSeconds = 5;  // likewise a client that reads nothing
    int keepAliveSeconds = 5;     // an idle kept-alive connection is closed after this
    size_t keepAliveMaxRequests = 100000;
    // Connections the kernel holds before they are accepted (the library's own is 5, which drops
    // clients that connect at the same moment).
    int listenBacklog = 1024;
};

// The HTTP face of the server: routes, limits and workers.
class HttpServer {
public:
    HttpServer(GameService& game, IdentityProvider& identity, RemoteConfig& config, HttpSettings settings);
    ~HttpServer();

    // Binds the socket; the port actually bound, or -1.
    int Bind();
    // Serves until Stop (blocking).
    bool Run();
    void Stop();

private:
    void Route();

    GameService& game_;
    IdentityProvider& identity_;
    RemoteConfig& config_;
    HttpSettings settings_;
    int port_ = -1;
    int listenSocket_ = -1;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace pomerel::server
