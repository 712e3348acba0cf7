#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "device/KelMisc.h"
#include "platform/WWWForm.h"

namespace pomerel {

// The form every game-server call sends and the answer every one gets back.  A call's fields are one
// JSON object (members in the order its caller adds them), printed compactly, Base64 of its UTF-8
// bytes in the single form field "params".  The answer is a JSON object whose "result_packet"."status"
// is 0 on success.  Included only by the .cpp files that talk to the server.
class ServerEnvelope {
public:
    using Params = nlohmann::ordered_json;

    // The form for a call.  Text that is not valid UTF-8 is sent with the replacement character.
    static WWWForm Form(const Params& params);
    // Compact JSON text of the fields, as it goes into Base64.
    static std::string Compact(const Params& params);

    // What a caller learns from an answer: `ok` only for a non-empty JSON object with
    // "result_packet"."status" 0; `body` is the parsed object whenever the text was one.
    struct Answer {
        bool ok = false;
        int status = -1;      // -1 when there was no readable answer
        std::string message;  // "result_packet"."message", when given
        nlohmann::json body;  // null when the text was not a JSON object
    };
    static Answer Read(const std::optional<std::string>& text);
    // The member `name` of a good answer (status 0, the member present and not null) written back as
    // JSON with every object's members in the order they came, as level texts need (a level's goals
    // are in the order the designer gave them); nothing otherwise.
    static std::optional<std::string> MemberText(const std::optional<std::string>& text, const char* name);

    // Lenient reading of a JSON text: nothing (instead of an error) for text that is not JSON or is
    // nested deeper than `maxDepth`.
    static std::optional<nlohmann::json> ParseLenient(std::string_view text, int maxDepth = kMaxDepth);
    static constexpr int kMaxDepth = KelMisc::JsonDepthLimit;
    // Whether the text's arrays and objects nest at most `maxDepth` deep (strings are skipped).
    static bool DepthWithin(std::string_view text, int maxDepth);
};

}  // namespace pomerel
