// A bare cpp-httplib server for comparison: the same worker pool and settings as pomerel-server,
// one handler that reads the form and answers a fixed sync answer without any other work.
//   bare-http-server PORT_FILE
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <fstream>
#include <iostream>

#include "app/BoundedThreadPool.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bare-http-server PORT_FILE\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    httplib::Server http;
    http.new_task_queue = [] { return new pomerel::server::BoundedThreadPool(64, 256); };
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(100000);
    int listenSocket = -1;  // widened to the same backlog as pomerel-server's
    http.set_socket_options([&](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket = socket;
    });
    const std::string answer =
        R"({"result_packet":{"status":0},"user_packet":{"isStageDirty":false,"userID":1,"supportID":"P-0000001",)"
        R"("level":1,"coin":100,"chestUsed":0,"actionHammer":0,"actionRocketH":0,"actionRocketV":0,)"
        R"("actionShuffle":0,"boostRocket":0,"boostBomb":0,"boostRainbow":0,"lastSync":"","isAdmin":false}})";
    http.Post("/user/SyncUser", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "application/json");
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    if (listenSocket >= 0) ::listen(listenSocket, 1024);
    std::ofstream(argv[1]) << port << "\n";
    http.listen_after_bind();
    return 0;
}
