#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace pomerel::server {

// Every JSON text from outside goes through here: its nesting is checked by a plain scan before the
// parser sees it, so a text of a million brackets never reaches the recursive parser.
class JsonLimits {
public:
    static constexpr int kMaxDepth = 32;

    // True when no array or object in the text is nested deeper than maxDepth.
    static bool NestingWithin(std::string_view text, int maxDepth = kMaxDepth);

    // The parsed value, or nothing when the text is nested too deeply or is not JSON.
    static std::optional<nlohmann::json> Parse(std::string_view text);
    static std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text);
};

}  // namespace pomerel::server
