#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pomerel {

// One language's translations of the texts the player reads, read from a compiled gettext
// catalogue (.mo): English text in, translated text out.  The file is an asset of the build, but it
// is read as carefully as any file: every table entry and string must lie inside the file, and a
// file that does not is refused whole (the game then reads in English).
class TextCatalogue {
public:
    // The catalogue in the file, or an empty one with *error saying why (missing, too big, damaged).
    static TextCatalogue Load(const std::filesystem::path& file, std::string* error = nullptr);
    // The catalogue in the bytes of a .mo file; empty with *error on a damaged one.
    static TextCatalogue Parse(std::string_view bytes, std::string* error = nullptr);

    // The translation of the text, or nullptr when the catalogue has none (or an empty one).
    const std::string* Find(std::string_view text) const;
    size_t Size() const { return texts_.size(); }
    bool Empty() const { return texts_.empty(); }
    const std::unordered_map<std::string, std::string>& Texts() const { return texts_; }

private:
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace pomerel
