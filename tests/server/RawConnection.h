#pragma once

#include <chrono>
#include <string>

namespace pomerel::test {

// A plain TCP connection to a server under test on 127.0.0.1, for clients that misbehave on
// purpose (send slowly, stop half-way, send past a limit) where an HTTP client library would not.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False when the server has closed the connection (or it never opened).
    bool Send(const std::string& bytes);
    // Everything the server sends until it closes the connection or the time runs out.
    std::string ReadUntilClosed(std::chrono::milliseconds limit);
    // One answer: reads until a whole head and its Content-Length body are there; empty on close.
    std::string ReadAnswer(std::chrono::milliseconds limit);
    // True when the server has closed its side (reads end of stream without waiting).
    bool ClosedByServer();

private:
    int fd_ = -1;
};

}  // namespace pomerel::test
