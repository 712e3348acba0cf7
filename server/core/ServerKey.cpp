/*
 * Obtains a secret key as raw bytes and converts between bytes and hexadecimal text. Load tries
 * the environment setting, then the key file, and creates a new file only when neither is there. A
 * source that is present but malformed ends the search with an error instead of falling through to
 * the next.
 */
#include "core/ServerKey.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pomerel::server {

std::optional<std::string> ServerKey::FromHex(std::string_view hex) {
    // Load writes a newline after the digits, so trailing line ends and spaces must go before the
    // length check. Whitespace elsewhere is rejected as a non-digit.
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r' || hex.back() == ' '))
        hex.remove_suffix(1);
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]);
        const int low = nibble(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one byte: "4F" gives 4 * 16 + 15 = 79.
        bytes += static_cast<char>(high * 16 + low);
    }
    // The minimum counts decoded bytes: 32 bytes are 64 digits.
    if (bytes.size() < kMinBytes) return std::nullopt;
    return bytes;
}

std::string ServerKey::ToHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned bytes keep both table indexes within 0 to 15; a negative char would index outside
    // the table.
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

std::optional<std::string> ServerKey::Load(const std::filesystem::path& keyFile, std::string& error,
                                           const char* environmentName) {
    // A setting that exists but is empty counts as unset.
    if (const char* fromEnvironment = std::getenv(environmentName); fromEnvironment && *fromEnvironment) {
        auto key = FromHex(fromEnvironment);
        if (!key) error = std::string(environmentName) + " must hold at least 64 hexadecimal digits";
        return key;
    }
    if (std::ifstream in(keyFile); in) {
        std::stringstream text;
        text << in.rdbuf();
        auto key = FromHex(text.str());
        if (!key) error = "the key file " + keyFile.string() + " must hold at least 64 hexadecimal digits";
        return key;
    }
    unsigned char random[kMinBytes];
    if (RAND_bytes(random, sizeof random) != 1) {
        error = "no random source for a new key";
        return std::nullopt;
    }
    // The explicit length keeps any zero bytes among the random ones.
    const std::string key(reinterpret_cast<const char*>(random), sizeof random);
    // O_EXCL: two servers starting together never overwrite each other's new key.
    const int fd = ::open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        // Another process may have created the file since the first look, so its key is read and
        // the one made here is dropped.
        if (std::ifstream again(keyFile); again) return Load(keyFile, error, environmentName);
        error = "cannot create the key file " + keyFile.string();
        return std::nullopt;
    }
    const std::string hex = ToHex(key) + "\n";
    // A short write counts as failure too, so a key is returned only once all 65 characters were
    // accepted.
    const bool written = ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size());
    ::close(fd);
    if (!written) {
        error = "cannot write the key file " + keyFile.string();
        return std::nullopt;
    }
    return key;
}

}  // namespace pomerel::server
