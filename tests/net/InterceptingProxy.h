#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace pomerel::test {

// A loopback stand-in between the game and its server: it passes each POST on to the real server and
// records what was sent (the path and the decoded "params" text).  With answers dropped, the server
// still gets and applies every request but the game sees a failed exchange (HTTP 504), as when a
// phone loses its connection just after sending.
class InterceptingProxy {
public:
    struct Sent {
        std::string path;
        std::string params;  // the JSON text inside "params"
    };

    explicit InterceptingProxy(int serverPort);
    ~InterceptingProxy();
    InterceptingProxy(const InterceptingProxy&) = delete;
    InterceptingProxy& operator=(const InterceptingProxy&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void DropAnswers(bool drop) { dropAnswers_ = drop; }
    // The next request that carries a session arrives with one the server no longer knows.
    void EndNextSession() { endNextSession_ = true; }
    std::vector<Sent> Requests();

private:
    int serverPort_;
    int port_ = 0;
    std::atomic<bool> dropAnswers_{false};
    bool endNextSession_ = false;  // guarded by mutex_
    std::mutex mutex_;
    std::vector<Sent> sent_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};

}  // namespace pomerel::test
