#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomerel::server {

// One request as the HTTP layer read it, whole: what the routes see.
struct HttpRequest {
    std::string method;  // "GET", "POST", …; HEAD is served as GET without the body
    std::string path;    // the target before any '?'
    std::string query;   // after the '?', still URL-encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (names compare without case), or empty.
    std::string Header(std::string_view name) const;
    // A query parameter, decoded; nothing when absent or badly escaped.
    std::optional<std::string> Query(std::string_view name) const;
};

}  // namespace pomerel::server
