#include "net/RequestId.h"

#include <openssl/rand.h>

#include <array>
#include <random>

namespace pomerel {

std::string NewRequestId() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The system source refused (it does not on a working system); the device's own random
        // device still gives ids that do not repeat.
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (const unsigned char byte : bytes) {
        id += kHex[byte >> 4];
        id += kHex[byte & 0x0F];
    }
    return id;
}

}  // namespace pomerel
