#include "foundation/TextCatalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace pomerel {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
// Far above any catalogue of the game (a few thousand texts), far below what would hurt to read.
constexpr uintmax_t kMaxFileBytes = 16u * 1024 * 1024;

// Reads the little- or big-endian 32-bit words of the file, as its magic number says.
class Words {
public:
    Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
    bool Read(size_t offset, uint32_t* out) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte =
                static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + static_cast<size_t>(i)]));
            v |= swapped_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        *out = v;
        return true;
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

// The string of the table entry at `entry` (length, offset), which must end with its NUL inside the file.
bool ReadString(std::string_view bytes, const Words& words, size_t entry, std::string_view* out) {
    uint32_t length = 0, offset = 0;
    if (!words.Read(entry, &length) || !words.Read(entry + 4, &offset)) return false;
    if (offset > bytes.size() || bytes.size() - offset <= length) return false;
    if (bytes[size_t{offset} + length] != '\0') return false;
    *out = bytes.substr(offset, length);
    return true;
}

TextCatalogue Fail(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return {};
}

}  // namespace

TextCatalogue TextCatalogue::Parse(std::string_view bytes, std::string* error) {
    uint32_t magic = 0;
    if (!Words(bytes, false).Read(0, &magic) || (magic != kMagic && magic != kMagicSwapped))
        return Fail(error, "not a compiled catalogue");
    const Words words(bytes, magic == kMagicSwapped);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!words.Read(4, &revision) || !words.Read(8, &count) || !words.Read(12, &originals) ||
        !words.Read(16, &translations))
        return Fail(error, "the header is cut short");
    if ((revision >> 16) != 0) return Fail(error, "a catalogue revision this game cannot read");
    // Each entry takes 8 bytes in each table; a count the file cannot hold is refused before any loop.
    if (count > bytes.size() / 16) return Fail(error, "more texts than the file can hold");

    TextCatalogue catalogue;
    for (size_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!ReadString(bytes, words, size_t{originals} + 8 * i, &original) ||
            !ReadString(bytes, words, size_t{translations} + 8 * i, &translation))
            return Fail(error, "a text lies outside the file");
        // The empty text holds the catalogue's header; plural forms (a NUL inside) are not used.
        if (original.empty() || translation.empty()) continue;
        catalogue.texts_.emplace(std::string(original.substr(0, original.find('\0'))),
                                 std::string(translation.substr(0, translation.find('\0'))));
    }
    return catalogue;
}

TextCatalogue TextCatalogue::Load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(error, "missing");
    if (size > kMaxFileBytes) return Fail(error, "too big for a catalogue");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return Fail(error, "cannot be read");
    return Parse(bytes, error);
}

const std::string* TextCatalogue::Find(std::string_view text) const {
    const auto it = texts_.find(std::string(text));
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace pomerel
