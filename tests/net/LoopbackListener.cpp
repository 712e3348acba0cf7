/*
 * Gives tests two loopback ports that fail differently: one accepts connections and stays silent,
 * the other was bound and closed again. Both get their port number from BindLoopback. The silent
 * one accepts on a thread of its own, and the list of accepted sockets belongs to that thread
 * until the destructor has joined it.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pomerel::test {

namespace {

int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

SilentListener::SilentListener() {
    socket_ = BindLoopback(port_);
    ::listen(socket_, 16);
    thread_ = std::thread([this] {
        while (!stopping_) {
            pollfd waiting{socket_, POLLIN, 0};
            // The 20 ms limit bounds how long the destructor waits for the thread to see the stop
            // flag.
            if (::poll(&waiting, 1, 20) > 0) {
                const int client = ::accept(socket_, nullptr, nullptr);
                if (client >= 0) accepted_.push_back(client);
            }
        }
    });
}

SilentListener::~SilentListener() {
    stopping_ = true;
    thread_.join();
    for (const int client : accepted_) ::close(client);
    ::close(socket_);
}

int ClosedPort() {
    int port = 0;
    ::close(BindLoopback(port));
    return port;
}

}  // namespace pomerel::test
