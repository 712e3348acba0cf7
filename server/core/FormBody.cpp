/*
 * Looks up a field in a URL-encoded form body by walking the pairs between '&' signs. FormField
 * decodes a key before comparing it, so an escaped name still matches, and decodes a value just
 * for the pair it picks.
 */
#include "core/FormBody.h"

namespace pomerel::server {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two digits must follow the '%': "%41" has size 3 and passes, "%4" has size 2 and is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = Hex(text[i + 1]);
            const int low = Hex(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> FormField(std::string_view body, std::string_view name) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        // A key with broken escapes matches nothing and the search goes on, while a broken value
        // in the matching pair ends it with nothing.
        const auto key = Decode(pair.substr(0, equals));
        if (key && *key == name) {
            return equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace pomerel::server
