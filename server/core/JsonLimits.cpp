/*
 * Parses JSON text under a nesting limit, with one template behind both public parsers. They
 * differ in the result: json sorts an object's keys, while ordered_json keeps them in the order of
 * the text.
 */
#include "core/JsonLimits.h"

#include "device/KelMisc.h"

namespace pomerel::server {

bool JsonLimits::NestingWithin(std::string_view text, int maxDepth) {
    return KelMisc::JsonNestingWithin(text, maxDepth);
}

namespace {

template <class Json>
std::optional<Json> ParseLimited(std::string_view text) {
    if (!JsonLimits::NestingWithin(text)) return std::nullopt;
    // With exceptions off, a syntax error yields a discarded value, which becomes an empty result
    // below.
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
