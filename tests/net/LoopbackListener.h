#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace pomerel::test {

// A loopback port that accepts connections and never answers: a server that has stopped responding.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<int> accepted_;
    std::thread thread_;
};

// A loopback port nobody listens on (bound, then closed): a server that is down.
int ClosedPort();

}  // namespace pomerel::test
