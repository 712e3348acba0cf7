#include "device/KelNative.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "foundation/Log.h"

extern char** environ;

namespace pomerel {

namespace {

// The precedence of the C library: the first of these that is set and not empty decides.
std::string_view LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string KelNative::OSVersion() const {
    utsname names{};
    if (uname(&names) != 0) return {};
    return std::string(names.sysname) + " " + names.release;
}

std::string KelNative::UserLocaleCountryCode() const { return CountryCodeOf(LocaleName()); }

std::string KelNative::CountryCodeOf(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t end = locale.find_first_of(".@");
    const std::string_view name = locale.substr(0, end);
    const size_t separator = name.find('_');
    if (separator == std::string_view::npos) return {};
    const std::string_view territory = name.substr(separator + 1);
    if (territory.size() != 2 || !IsLetter(territory[0]) || !IsLetter(territory[1])) return {};
    return std::string(territory);
}

std::string KelNative::SystemLanguage() const { return LanguageOf(LocaleName()); }

std::string KelNative::LanguageOf(std::string_view locale) {
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find('_'));
    // Two or three letters (ISO 639); "C", "POSIX" and anything else mean the game's own language.
    if (language.size() < 2 || language.size() > 3) return "en";
    for (char c : language)
        if (!IsLetter(c)) return "en";
    std::string out;
    for (char c : language) out += Lower(c);
    const std::string country = CountryCodeOf(locale);
    if (!country.empty()) out += "_" + country;
    return out;
}

bool KelNative::IsOpenableUrl(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += Lower(c);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false;
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // The host after any user part; a port alone is no host.
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

bool KelNative::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error(Log::Text("Not an http or https address, not opened: ", std::string(url.substr(0, 200))));
        return false;
    }
    const std::string address(url);
    std::string program = opener;
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Error(Log::Text("Cannot start ", program, " to open an address: ", std::strerror(failed)));
        return false;
    }
    // The opener may stay until the browser closes; a thread of its own collects its exit, so it
    // never lingers as a zombie and the game never waits for it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace pomerel
