/*
 * Builds and checks HMAC-signed text tokens. Sign joins and encodes the fields, then appends a MAC
 * over the kind and the encoded fields. Verify splits the token again and compares the MAC before
 * it decodes any field. The key is the only state and no method changes it.
 */
#include "core/TokenSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "device/KelMisc.h"

namespace pomerel::server {

std::string TokenSigner::Mac(std::string_view data) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    // The length is passed because the digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string TokenSigner::EncodeUrlBase64(std::string_view bytes) {
    std::string text = KelMisc::EncodeBase64(bytes);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return text;
}

std::optional<std::string> TokenSigner::DecodeUrlBase64(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            c = '/';
        } else if (c == '+' || c == '/' || c == '=') {
            // The standard alphabet and padding are refused, so only the URL-safe form is
            // accepted.
            return std::nullopt;
        }
    }
    // One leftover character carries 6 bits, less than a byte. Two or three leftovers are padded:
    // "QQ" becomes "QQ==".
    if (standard.size() % 4 == 1) return std::nullopt;
    while (standard.size() % 4 != 0) standard += '=';
    return KelMisc::DecodeBase64(standard);
}

// An empty list and a list of one empty field give the same token, so Verify cannot tell them
// apart.
std::string TokenSigner::Sign(std::string_view kind, const std::vector<std::string>& fields) const {
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += fields[i];
    }
    std::string signedPart = std::string(kind) + "." + EncodeUrlBase64(joined);
    return signedPart + "." + EncodeUrlBase64(Mac(signedPart));
}

std::optional<std::vector<std::string>> TokenSigner::Verify(std::string_view kind,
                                                            std::string_view token) const {
    if (token.size() > 2048) return std::nullopt;
    // The encoded parts contain no dot, so the last one marks the MAC even if the kind has dots.
    const size_t lastDot = token.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string_view signedPart = token.substr(0, lastDot);
    // The size test comes first so that the index kind.size() exists. The dot test keeps kind "a"
    // from accepting a token of kind "ab".
    if (signedPart.size() <= kind.size() || signedPart.substr(0, kind.size()) != kind ||
        signedPart[kind.size()] != '.') {
        return std::nullopt;
    }
    const auto mac = DecodeUrlBase64(token.substr(lastDot + 1));
    const std::string expected = Mac(signedPart);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, but needs equal lengths, hence
    // the size test before it.
    if (!mac || mac->size() != expected.size() ||
        CRYPTO_memcmp(mac->data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    const auto joined = DecodeUrlBase64(signedPart.substr(kind.size() + 1));
    if (!joined) return std::nullopt;
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t end = joined->find('\n', start);
        // Empty fields are kept: "a\n\nb" gives three fields, the middle one empty.
        fields.push_back(joined->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

}  // namespace pomerel::server
