#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pomerel {

// One HTTP exchange as KelWWW runs it.  Header lines are "Name: value".
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::string body;
    std::string contentType;
    std::vector<std::string> headers;
    double timeout = 15.0;  // seconds for the whole exchange, connection included
};

// What a request leaves on the main thread: the response body, or nothing when the exchange failed
// (no network, time-out, HTTP error status, incomplete download).
using TextCallback = std::function<void(const std::optional<std::string>& text)>;

using RequestHandle = uint64_t;

}  // namespace pomerel
