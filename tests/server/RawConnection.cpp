/*
 * Wraps one blocking loopback socket whose descriptor doubles as the state: -1 means not
 * connected, and each method checks for it first. Both read methods turn their limit into one
 * deadline, then alternate poll and recv until they have enough, the peer closes or time runs out.
 * They differ in the result of a cut-off read: ReadUntilClosed returns what arrived, ReadAnswer
 * returns nothing.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pomerel::test {

RawConnection::RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

RawConnection::RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) {
    // The source gives up the descriptor, or both destructors would close the same number.
    other.fd_ = -1;
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds limit) {
    std::string out;
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    while (fd_ >= 0) {
        // The remaining time is worked out anew on each round, so a server that trickles bytes
        // cannot stretch the limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::string RawConnection::ReadAnswer(std::chrono::milliseconds limit) {
    std::string out;
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    while (fd_ >= 0) {
        const size_t headEnd = out.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const size_t field = out.find("Content-Length: ");
            // 16 is the length of "Content-Length: ", and strtoul stops at the line's end. If the
            // field is absent, find gives npos, which is not below headEnd, so the length is 0 and
            // the head alone completes the answer.
            const size_t length = field < headEnd ? std::strtoul(out.c_str() + field + 16, nullptr, 10) : 0;
            // The 4 covers the blank line's "\r\n\r\n": a head ending at 80 with a length of 20
            // needs 104 bytes.
            if (out.size() >= headEnd + 4 + length) return out;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return {};
}

bool RawConnection::ClosedByServer() {
    if (fd_ < 0) return true;
    char byte = 0;
    // MSG_PEEK leaves a waiting byte for later reads, and MSG_DONTWAIT makes an idle open
    // connection report EAGAIN, which counts as not closed.
    const ssize_t n = recv(fd_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

}  // namespace pomerel::test
