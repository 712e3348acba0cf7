/*
 * Turns the locale set in the environment into an English language name such as "French", the form
 * in which other code looks up its texts. An unknown or missing locale gives "English".
 */
#include "screens/meta/SystemLanguage.h"

#include <cstdlib>

namespace pomerel {

std::string LanguageNameOf(std::string_view locale) {
    // Cuts off territory, encoding and modifier: "de_AT.UTF-8" gives "de". Without a separator the
    // whole text is the code.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "zh") {
        // Taiwan, Hong Kong and Macau write the traditional characters; "zh_Hant" says so itself.
        const bool traditional = locale.find("TW") != std::string_view::npos ||
                                 locale.find("HK") != std::string_view::npos ||
                                 locale.find("MO") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "English"}, {"fr", "French"},   {"de", "German"},  {"id", "Indonesian"}, {"ja", "Japanese"},
        {"ko", "Korean"},  {"es", "Spanish"},  {"th", "Thai"},    {"it", "Italian"},    {"pt", "Portuguese"},
        {"ru", "Russian"}, {"nl", "Dutch"},    {"pl", "Polish"},  {"tr", "Turkish"},    {"vi", "Vietnamese"},
    };
    for (const auto& [prefix, name] : kNames) {
        if (code == prefix) return std::string(name);
    }
    return "English";
}

std::string SystemLanguageName() {
    // The first variable that is not empty decides, even if its locale is unknown: LC_ALL=C gives
    // English although LANG says ja_JP.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return LanguageNameOf(value);
    }
    return "English";
}

}  // namespace pomerel
