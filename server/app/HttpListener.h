#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <functional>

#include "app/HttpRequest.h"
#include "app/HttpSettings.h"
#include "core/Reply.h"

namespace pomerel::server {

// The event-driven HTTP/1.1 layer.  Its threads (HttpSettings::threads) share every connection:
// each waits in the event loop, reads whatever has arrived on any connection, and runs a call only
// once its request has arrived whole.  So a client that trickles its request, or keeps a
// connection open and says nothing, holds no thread, only its connection until its deadline
// (HttpConnection).  When every thread is busy in a call, nothing more is read or accepted until
// one is free: further requests wait in the kernel (socket buffers and the listen backlog), never
// in a queue of the server's own.
class HttpListener {
public:
    struct Handlers {
        std::function<Reply(const HttpRequest&)> serve;
        // The answer to a request the layer refuses itself (400, 413, 414) or whose route threw (500).
        std::function<Reply(int httpStatus)> refuse;
    };

    HttpListener(HttpSettings settings, Handlers handlers);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds and listens; the port actually bound, or -1.
    int Bind();
    // Serves until Stop (blocking); false when it could not start.
    bool Run();
    // Safe from any thread, also before Run.
    void Stop();

    // For the connections.
    const HttpSettings& Settings() const { return settings_; }
    const Handlers& Handle() const { return handlers_; }
    void ConnectionClosed();

private:
    void Accept();
    void ResumeAccepting();

    HttpSettings settings_;
    Handlers handlers_;
    // Declared before the event loop: connections destroyed with it still report here.
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> connections_{0};

    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> keepRunning_;
    boost::asio::strand<boost::asio::io_context::executor_type> acceptStrand_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    bool acceptPaused_ = false;  // on acceptStrand_ only
};

}  // namespace pomerel::server
