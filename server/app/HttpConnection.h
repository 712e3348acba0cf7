#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <memory>
#include <optional>

#include "core/Reply.h"

namespace pomerel::server {

class HttpListener;

// One client connection, from accept to close.  Every step is asynchronous, so the connection
// holds one of the server's threads only while its call runs:
//   head and body   one deadline for the whole request (readTimeout from its first byte, or from
//                   the accept for the first request), not one per read: a client that sends a
//                   byte a second is dropped when the deadline passes;
//   the call        on the thread that read the last byte of the request;
//   the answer      one deadline for the whole write;
//   idle            a kept-alive connection waits for its next request's first byte with no
//                   thread, and closes after keepAlive seconds.
// A request the layer refuses (413 over the body limit, 400, 414) is answered and the connection
// closed: nothing more of that stream is read as a request.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpListener& listener);
    ~HttpConnection();

    void Start();

private:
    using Clock = std::chrono::steady_clock;

    void ReadHead(Clock::time_point deadline);
    void OnHead(boost::beast::error_code error);
    void ReadBody();
    void OnBody(boost::beast::error_code error);
    void Serve();
    // What follows an answer.
    enum class Then { NextRequest, Close, Drain };
    void Answer(Reply reply, Then then, bool head);
    void OnAnswered(boost::beast::error_code error, Then then);
    void WaitIdle();
    // Answers the layer's own refusal, then closes without reading another request.
    void Refuse(int httpStatus);
    // After a refusal: stops sending and throws away what the client still sends, for a moment,
    // so that the refusal is not lost to a reset while the client is still writing its body.
    void Drain();
    void Close();

    boost::beast::tcp_stream stream_;
    HttpListener& listener_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    Clock::time_point deadline_;
    unsigned version_ = 11;
    size_t served_ = 0;
    char drained_[4096];
};

}  // namespace pomerel::server
