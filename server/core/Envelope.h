#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/Status.h"

namespace pomerel::server {

// The game's request envelope: form field "params" = Base64 of one compact JSON object; answers are
// a JSON object whose "result_packet" carries "status" (0 = success) and, on failure, "message".
class Envelope {
public:
    // The request object, or why it cannot be read.  params is absent when the form had no field.
    static std::variant<nlohmann::json, Failure> Decode(const std::optional<std::string>& params);

    // The answer text: "result_packet" with status 0 first, then the payload's members.
    static std::string Success(const nlohmann::ordered_json& payload = nlohmann::ordered_json::object());
    static std::string Refusal(const Failure& failure);
};

}  // namespace pomerel::server
