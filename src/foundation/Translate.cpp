/*
 * Turns the game's English texts into the player's language through one process-wide catalogue.
 * UseLanguage or UseCatalogue replaces that catalogue whole; Tr looks a text up in it and falls
 * back to the text itself, and FillIn then puts the values in, after the look-up, so the key keeps
 * its placeholders.
 */
#include "foundation/Translate.h"

#include <cctype>

#include "foundation/Log.h"
#include "foundation/TextCatalogue.h"

namespace pomerel {

namespace {

// Never destroyed: a text may still be asked for while the program ends.
TextCatalogue& Current() {
    static auto* catalogue = new TextCatalogue();
    return *catalogue;
}

}  // namespace

std::string Tr(const char* text) {
    if (text == nullptr) return {};
    const std::string* translated = Current().Find(text);
    // Returned as a copy, so the text outlives a later change of catalogue.
    return translated != nullptr ? *translated : std::string(text);
}

std::string Tr(const char* text, std::initializer_list<std::string_view> values) {
    return FillIn(Tr(text), values);
}

// Goes through the pattern once and never rescans an inserted value, so a value that itself
// contains "{1}" shows as written.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t end = i + 1;
            size_t index = 0;
            // Reads at most three digits, which keeps index small; "{1234}" then finds no brace
            // and is copied unchanged.
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])) &&
                   end - i <= 3)
                index = index * 10 + static_cast<size_t>(pattern[end++] - '0');
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < values.size()) {
                out += *(values.begin() + index);
                i = end + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

std::string LevelTitle(int level) {
    return FillIn("{0}.{1}", {Tr("Level"), std::to_string(level)});
}

std::string UseLanguage(const std::filesystem::path& folder, std::string_view language) {
    // language[_territory][.codeset][@modifier]: the codeset and modifier never name a catalogue.
    const std::string name(language.substr(0, language.find_first_of(".@")));
    std::string tried;
    // "en_US.UTF-8" gives en_US, en, en; the repeated en is skipped through `tried`.
    for (const std::string& candidate : {name, name.substr(0, name.find('_')), std::string("en")}) {
        // A language names a file in the folder: letters and "_" only, never a path.
        if (candidate.empty() || candidate == tried ||
            candidate.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") !=
                std::string::npos)
            continue;
        tried = candidate;
        const std::filesystem::path file = folder / (candidate + ".mo");
        if (!std::filesystem::exists(file)) continue;
        std::string error;
        TextCatalogue catalogue = TextCatalogue::Load(file, &error);
        // An unreadable catalogue and one without texts both fall through to the next candidate,
        // leaving the current catalogue in place meanwhile.
        if (catalogue.Empty()) {
            Log::Error(Log::Text("Translations ", file.string(), ": ", error.empty() ? "no texts" : error));
            continue;
        }
        Current() = std::move(catalogue);
        return candidate;
    }
    Log::Error(Log::Text("No translations in ", folder.string(), ": texts read as written"));
    Current() = TextCatalogue();
    return {};
}

void UseCatalogue(TextCatalogue catalogue) {
    Current() = std::move(catalogue);
}

}  // namespace pomerel
