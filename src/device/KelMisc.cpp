/*
 * Converts text between encodings, computes MD5 digests and checks JSON nesting, with no state
 * shared between calls. The two decoders treat bad input differently: Base64 is rejected as a
 * whole, while a malformed escape is copied through unchanged. Single escapes become UTF-8 through
 * the file-local helpers, and characters above U+FFFF are put together from two escapes in the
 * decoder itself.
 */
#include "device/KelMisc.h"

#include <openssl/evp.h>

#include <array>

namespace pomerel {

std::string KelMisc::EncodeBase64(std::string_view text) {
    // Each started group of three bytes takes four characters, so 4 bytes give 4 * ((4 + 2) / 3) =
    // 8. EVP_EncodeBlock also writes a terminating zero, which lands on the string's own
    // terminator.
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> KelMisc::DecodeBase64(std::string_view base64) {
    if (base64.size() % 4 != 0) return std::nullopt;
    auto isAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    };
    size_t padding = 0;
    for (size_t i = 0; i < base64.size(); ++i) {
        const char c = base64[i];
        if (c == '=') {
            if (i + 2 < base64.size()) return std::nullopt;  // '=' only in the last two places
            ++padding;
        } else if (!isAlphabet(c) || padding > 0) {
            // Once an '=' has been seen only another '=' may follow, so "AB=C" is refused here.
            return std::nullopt;
        }
    }
    // Three bytes for every four characters: "QQ==" decodes to 3 bytes, and taking off its 2
    // padding bytes leaves the single byte "A".
    std::string out(3 * (base64.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(base64.data()),
                                        static_cast<int>(base64.size()));
    if (written < 0) return std::nullopt;
    out.resize(static_cast<size_t>(written) - padding);  // EVP_DecodeBlock keeps the padding's zero bytes
    return out;
}

std::string KelMisc::Md5Sum(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    // High half first and two digits for each byte, so 0x0A becomes "0a".
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes codes up to 0xFFFF, the most four hexadecimal digits can express, so three bytes are
// enough. U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t code) {
    // Half of a surrogate pair is no character: it becomes U+FFFD, so the text stays valid UTF-8
    // (names decoded here are written into JSON later).
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string KelMisc::DecodeEncodedNonAsciiCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // The length test comes before text[i + 1] is read, so an escape cut off by the end of the
        // text is copied literally.
        if (text[i] == '\\' && i + 6 <= text.size() && text[i + 1] == 'u') {
            int code = 0;
            bool ok = true;
            for (size_t k = 2; k < 6; ++k) {
                const int v = HexValue(text[i + k]);
                if (v < 0) {
                    ok = false;
                    break;
                }
                code = code * 16 + v;
            }
            if (ok) {
                uint32_t cp = static_cast<uint32_t>(code);
                // A surrogate pair written as two escapes makes one character.
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 12 <= text.size() && text[i + 6] == '\\' &&
                    text[i + 7] == 'u') {
                    int low = 0;
                    bool lowOk = true;
                    for (size_t k = 8; k < 12; ++k) {
                        const int v = HexValue(text[i + k]);
                        if (v < 0) {
                            lowOk = false;
                            break;
                        }
                        low = low * 16 + v;
                    }
                    if (lowOk && low >= 0xDC00 && low <= 0xDFFF) {
                        // Each half carries ten bits above 0x10000: D83D and DE00 give 0x10000 +
                        // (0x3D << 10) + 0x200 = 0x1F600, which needs four UTF-8 bytes.
                        const uint32_t full =
                            0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
                        out += static_cast<char>(0xF0 | (full >> 18));
                        out += static_cast<char>(0x80 | ((full >> 12) & 0x3F));
                        out += static_cast<char>(0x80 | ((full >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (full & 0x3F));
                        i += 12;
                        continue;
                    }
                }
                // A high half without a valid low half also arrives here. Only its own six
                // characters are consumed, so whatever follows is decoded by itself.
                AppendUtf8(out, cp);
                i += 6;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

bool KelMisc::JsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash hides exactly one following character, so an escaped quote does not end
            // the string and the brackets after it stay uncounted.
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
    // Only depth is judged: a lone "[" passes with the default limit, so true does not mean the
    // text is well-formed.
    return true;
}

}  // namespace pomerel
