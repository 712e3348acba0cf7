#include "core/JsonLimits.h"

namespace pomerel::server {

bool JsonLimits::NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

namespace {

template <class Json>
std::optional<Json> ParseLimited(std::string_view text) {
    if (!JsonLimits::NestingWithin(text)) return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<nlohmann::json> JsonLimits::Parse(std::string_view text) {
    return ParseLimited<nlohmann::json>(text);
}

std::optional<nlohmann::ordered_json> JsonLimits::ParseOrdered(std::string_view text) {
    return ParseLimited<nlohmann::ordered_json>(text);
}

}  // namespace pomerel::server
