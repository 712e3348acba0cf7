#pragma once

#include <cstddef>
#include <string>

namespace pomerel::server {

// How the HTTP layer listens, and what it allows a client.
struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    // Threads that read, run the calls and write, for every connection; none waits on a client.
    size_t threads = 64;
    // Open connections, idle ones included; at the limit, accepting pauses until one closes.
    size_t maxConnections = 10000;
    // The largest real body (a full stage upload or an editor level, both Base64 layers and URL
    // escapes included) stays under 200 KB; 1 MiB leaves room for levels yet to come.
    size_t bodyLimit = 1024 * 1024;
    // A request's head and body must have arrived this long after its first byte (after the
    // connection opened, for the first request), however the client spreads them out.
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;  // likewise for the whole answer to be taken
    int keepAliveSeconds = 5;     // an idle kept-alive connection is closed after this
    size_t keepAliveMaxRequests = 100000;
    // Connections the kernel holds before they are accepted.
    int listenBacklog = 1024;
};

}  // namespace pomerel::server
