#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/Status.h"

namespace pomerel::server {

// What a handler gives back to the HTTP layer.
struct Reply {
    Reply(int status, std::string text, std::string type = "application/json")
        : httpStatus(status), body(std::move(text)), contentType(std::move(type)) {}

    int httpStatus = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

// A game call's outcome: the answer text (already in the envelope) or why it was refused.
using Outcome = std::variant<std::string, Failure>;

}  // namespace pomerel::server
