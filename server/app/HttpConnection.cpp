#include "app/HttpConnection.h"

#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>

#include "app/HttpListener.h"

namespace pomerel::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// The request line and headers together; a target alone may take 8 KB (longer gets 414).
constexpr size_t kHeadLimit = 64 * 1024;
constexpr size_t kTargetLimit = 8192;
// How long a refused client may go on sending before the connection is cut.
constexpr int kDrainSecondsMax = 2;

// The client hung up, went silent past its deadline or the server is stopping: nothing to answer.
bool ClientGone(const beast::error_code& error) {
    static const auto& httpErrors = http::make_error_code(http::error::bad_target).category();
    return error.category() != httpErrors || error == http::error::end_of_stream ||
           error == http::error::partial_message;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, HttpListener& listener)
    : stream_(std::move(socket)), listener_(listener) {}

HttpConnection::~HttpConnection() {
    listener_.ConnectionClosed();
}

void HttpConnection::Start() {
    // The first request's deadline counts from the accept: connecting and sending nothing is slow too.
    ReadHead(Clock::now() + std::chrono::seconds(listener_.Settings().readTimeoutSeconds));
}

void HttpConnection::ReadHead(Clock::time_point deadline) {
    deadline_ = deadline;
    parser_.emplace();
    parser_->header_limit(kHeadLimit);
    parser_->body_limit(listener_.Settings().bodyLimit);
    stream_.expires_at(deadline_);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnHead(error); });
}

void HttpConnection::OnHead(beast::error_code error) {
    // A Content-Length over the limit is refused here, before any of the body is read.
    if (error == http::error::body_limit) return Refuse(413);
    if (error) return ClientGone(error) ? Close() : Refuse(400);
    auto& message = parser_->get();
    version_ = message.version() == 10 ? 10 : 11;
    if (message.target().size() > kTargetLimit) return Refuse(414);
    if (parser_->is_done()) return Serve();
    if (beast::iequals(message[http::field::expect], "100-continue")) {
        static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(stream_, asio::buffer(kContinue, sizeof kContinue - 1),
                          [self = shared_from_this()](beast::error_code failed, size_t) {
                              if (failed) return self->Close();
                              self->ReadBody();
                          });
        return;
    }
    ReadBody();
}

void HttpConnection::ReadBody() {
    stream_.expires_at(deadline_);  // the same deadline as the head's
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->OnBody(error); });
}

void HttpConnection::OnBody(beast::error_code error) {
    if (error == http::error::body_limit) return Refuse(413);
    if (error) return ClientGone(error) ? Close() : Refuse(400);
    Serve();
}

void HttpConnection::Serve() {
    stream_.expires_never();  // nothing is read or written while the call runs
    auto& message = parser_->get();
    HttpRequest request;
    const bool head = message.method() == http::verb::head;
    request.method = head ? "GET" : std::string(message.method_string());
    const std::string_view target(message.target().data(), message.target().size());
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    for (const auto& field : message)
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request.body = std::move(message.body());
    const bool keepAlive = message.keep_alive() && ++served_ < listener_.Settings().keepAliveMaxRequests;
    parser_.reset();

    // The call runs here, on the thread that read the request: a thread is taken only by a request
    // that has arrived whole, and the answer starts without passing through another thread.
    std::optional<Reply> reply;
    try {
        reply = listener_.Handle().serve(request);
    } catch (const std::exception&) {
        reply = listener_.Handle().refuse(500);
    }
    // A handler's own 413 (a small form over its limit) closes the connection as the layer's does.
    const Then then = !keepAlive || reply->httpStatus == 413 ? Then::Close : Then::NextRequest;
    Answer(std::move(*reply), then, head);
}

void HttpConnection::Answer(Reply reply, Then then, bool head) {
    response_ = {};
    response_.version(version_);
    response_.result(static_cast<unsigned>(reply.httpStatus));
    response_.set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    response_.keep_alive(then == Then::NextRequest);
    if (head) {
        response_.content_length(reply.body.size());  // what a GET would answer, without the body
    } else {
        response_.body() = std::move(reply.body);
        response_.prepare_payload();
    }
    stream_.expires_after(std::chrono::seconds(listener_.Settings().writeTimeoutSeconds));
    http::async_write(stream_, response_, [self = shared_from_this(), then](beast::error_code error, size_t) {
        self->OnAnswered(error, then);
    });
}

void HttpConnection::OnAnswered(beast::error_code error, Then then) {
    response_ = {};
    if (error) return Close();
    switch (then) {
        case Then::NextRequest:
            return WaitIdle();
        case Then::Close:
            return Close();
        case Then::Drain:
            return Drain();
    }
}

void HttpConnection::WaitIdle() {
    const auto requestTime = std::chrono::seconds(listener_.Settings().readTimeoutSeconds);
    if (buffer_.size() > 0) return ReadHead(Clock::now() + requestTime);  // the client sent ahead
    stream_.expires_after(std::chrono::seconds(listener_.Settings().keepAliveSeconds));
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this(), requestTime](
                                                       beast::error_code error, size_t length) {
        if (error) return self->Close();  // the keep-alive time passed, or the client hung up
        self->buffer_.commit(length);
        self->ReadHead(Clock::now() + requestTime);
    });
}

void HttpConnection::Refuse(int httpStatus) {
    parser_.reset();
    Answer(listener_.Handle().refuse(httpStatus), Then::Drain, false);
}

void HttpConnection::Drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    buffer_.clear();
    stream_.expires_after(
        std::chrono::seconds(std::min(kDrainSecondsMax, listener_.Settings().readTimeoutSeconds)));
    struct Discard {
        std::shared_ptr<HttpConnection> self;
        void operator()(beast::error_code error, size_t) {
            if (error) return self->Close();  // the client finished, or the moment passed
            auto& connection = *self;
            connection.stream_.async_read_some(asio::buffer(connection.drained_), std::move(*this));
        }
    };
    stream_.async_read_some(asio::buffer(drained_), Discard{shared_from_this()});
}

void HttpConnection::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
}

}  // namespace pomerel::server
