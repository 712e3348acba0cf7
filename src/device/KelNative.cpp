/*
 * Reads the system's name and release from uname and the user's country from the locale
 * environment variables, giving an empty string when either cannot be told.
 */
#include "device/KelNative.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace pomerel {

std::string KelNative::OSVersion() const {
    utsname names{};
    if (uname(&names) != 0) return {};
    return std::string(names.sysname) + " " + names.release;
}

std::string KelNative::UserLocaleCountryCode() const {
    // The precedence of the C library: the first of these that is set and not empty decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable set decides even if it names no country: LC_ALL=C gives an empty
        // result although LANG may be "de_AT".
        if (value != nullptr && *value != '\0') return CountryCodeOf(value);
    }
    return {};
}

std::string KelNative::CountryCodeOf(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t end = locale.find_first_of(".@");
    // With no codeset or modifier, end is npos and substr keeps the whole name.
    const std::string_view name = locale.substr(0, end);
    const size_t separator = name.find('_');
    if (separator == std::string_view::npos) return {};
    const std::string_view territory = name.substr(separator + 1);
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Numeric regions are refused too: "es_419" gives an empty string.
    if (territory.size() != 2 || !isLetter(territory[0]) || !isLetter(territory[1])) return {};
    return std::string(territory);
}

}  // namespace pomerel
