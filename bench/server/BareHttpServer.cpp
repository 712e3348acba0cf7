// The server's HTTP layer with nothing behind it, for comparison: the same listener, worker pool and
// settings as pomerel-server, one route that answers a fixed sync answer without any other work.
//   bare-http-server PORT_FILE
#include <signal.h>

#include <fstream>
#include <iostream>

#include "app/HttpListener.h"
#include "app/HttpServer.h"

int main(int argc, char** argv) {
    using namespace pomerel::server;
    if (argc != 2) {
        std::cerr << "usage: bare-http-server PORT_FILE\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const std::string answer =
        R"({"result_packet":{"status":0},"user_packet":{"isStageDirty":false,"userID":1,"supportID":"P-0000001",)"
        R"("level":1,"coin":100,"chestUsed":0,"actionHammer":0,"actionRocketH":0,"actionRocketV":0,)"
        R"("actionShuffle":0,"boostRocket":0,"boostBomb":0,"boostRainbow":0,"lastSync":"","isAdmin":false}})";
    HttpSettings settings;
    settings.port = 0;
    HttpListener http(settings, {[&](const HttpRequest& request) {
                                     if (request.method == "POST" && request.path == "/user/SyncUser")
                                         return Reply{200, answer};
                                     return HttpServer::Refusal(404);
                                 },
                                 HttpServer::Refusal});
    const int port = http.Bind();
    if (port < 0) return 1;
    std::ofstream(argv[1]) << port << "\n";
    return http.Run() ? 0 : 1;
}
