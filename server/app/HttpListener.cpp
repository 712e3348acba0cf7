/*
 * Accepts TCP clients and hands each to an HttpConnection of its own, while a pool of threads
 * shares one event loop. Bind opens the listening socket, Run posts the first Accept and lends its
 * own thread to the loop, and Accept starts the next accept after each client. Once running, the
 * acceptor, its retry timer and acceptPaused_ are worked on acceptStrand_ and need no lock; other
 * threads reach them by posting there. Bind must succeed before Run.
 */
#include "app/HttpListener.h"

#include <boost/asio/post.hpp>

#include <thread>
#include <vector>

#include "app/HttpConnection.h"
#include "foundation/Log.h"

namespace pomerel::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

HttpListener::HttpListener(HttpSettings settings, Handlers handlers)
    : settings_(std::move(settings)),
      handlers_(std::move(handlers)),
      keepRunning_(io_.get_executor()),
      acceptStrand_(io_.get_executor()),
      acceptor_(acceptStrand_),
      acceptRetry_(acceptStrand_) {}

HttpListener::~HttpListener() {
    Stop();
}

int HttpListener::Bind() {
    boost::system::error_code error;
    tcp::resolver resolver(io_);
    const auto addresses = resolver.resolve(settings_.host, std::to_string(settings_.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error || addresses.empty()) return -1;
    const tcp::endpoint endpoint = *addresses.begin();
    acceptor_.open(endpoint.protocol(), error);
    // SO_REUSEADDR (a restarted server binds at once) but never SO_REUSEPORT: a second server
    // must not silently share the port.
    if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(settings_.listenBacklog, error);
    if (error) {
        // Run refuses a closed acceptor, so a failed Bind also makes Run return false.
        acceptor_.close(error);
        return -1;
    }
    // With port 0 the kernel picks a free port, so the number is read back from the socket.
    return acceptor_.local_endpoint().port();
}

bool HttpListener::Run() {
    if (!acceptor_.is_open() || stopping_) return false;
    asio::post(acceptStrand_, [this] { Accept(); });
    std::vector<std::thread> others;
    // The calling thread belongs to the pool: a setting of 64 starts 63 threads here.
    for (size_t i = 1; i < std::max<size_t>(1, settings_.threads); ++i)
        others.emplace_back([this] { io_.run(); });
    io_.run();
    // Calls already running finish (their answers go nowhere); nothing new starts.
    for (auto& thread : others) thread.join();
    return true;
}

void HttpListener::Stop() {
    // Only the first call does the work; the destructor's call after an explicit Stop returns
    // here.
    if (stopping_.exchange(true)) return;
    asio::post(acceptStrand_, [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
    });
    keepRunning_.reset();
    io_.stop();
}

void HttpListener::Accept() {
    if (stopping_) return;
    if (connections_ >= settings_.maxConnections) {
        // Further clients wait in the kernel's backlog until a connection closes.
        acceptPaused_ = true;
        return;
    }
    // Each socket gets its own strand, so connections can run in parallel; this handler runs on
    // the acceptor's strand.
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code error,
                                                          tcp::socket socket) {
        if (error == asio::error::operation_aborted || stopping_) return;
        if (error) {
            // Out of file descriptors, most likely: try again in a moment rather than spin.
            Log::Error(Log::Text("Accept failed: ", error.message()));
            acceptRetry_.expires_after(std::chrono::milliseconds(50));
            acceptRetry_.async_wait([this](boost::system::error_code waited) {
                if (!waited) Accept();
            });
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);  // answers leave at once, not after a delayed ACK
        ++connections_;
        std::make_shared<HttpConnection>(std::move(socket), *this)->Start();
        Accept();
    });
}

void HttpListener::ResumeAccepting() {
    if (stopping_) return;
    // Posting places this check after an Accept that has seen the limit but not yet set
    // acceptPaused_, so the wake-up is not lost.
    asio::post(acceptStrand_, [this] {
        if (!acceptPaused_ || connections_ >= settings_.maxConnections) return;
        acceptPaused_ = false;
        Accept();
    });
}

void HttpListener::ConnectionClosed() {
    const size_t before = connections_--;
    // With a limit of 100, the close from 100 to 99 resumes accepting; the next, from 99 to 98,
    // has no need to.
    if (before >= settings_.maxConnections) ResumeAccepting();
}

}  // namespace pomerel::server
