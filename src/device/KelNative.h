#pragma once

#include <string>
#include <string_view>

#include "foundation/KelSingleton.h"

namespace pomerel {

// Facts about the device that the rest of the platform layer does not give, for this desktop build,
// and the device's own doors: the browser for an address.
class KelNative : public KelSingleton<KelNative> {
  public:
    // The operating system's name and release as uname gives them, e.g. "Linux 6.1.0-18-amd64".
    std::string OSVersion() const;
    // The country of the process locale (LC_ALL, else LC_MESSAGES, else LANG): "de_AT.UTF-8" gives
    // "AT".  Two letters as the locale writes them, or empty ("C", "POSIX", no country, unset).
    std::string UserLocaleCountryCode() const;
    // The country part of one locale name, by the same rules.
    static std::string CountryCodeOf(std::string_view locale);
    // The system language from the same variables: "de_AT.UTF-8" gives "de_AT", "fr" gives "fr";
    // "en" for "C", "POSIX" and an unset locale (the game's own language).
    std::string SystemLanguage() const;
    static std::string LanguageOf(std::string_view locale);

    // There is no social-network application on a desktop: its page opens in the browser.
    bool IsFacebookAppInstalled() const { return false; }
    // No in-app review dialogue: the review popup opens the store page.
    bool ShowNativeReview() const { return false; }
    bool IsSandbox() const { return false; }

    // Opens the address in the desktop's browser or store: starts `opener` with the address as its
    // one argument, without a shell, and does not wait for it.  Only http and https addresses with
    // a host are opened (IsOpenableUrl); anything else is refused with a logged line, as is a
    // missing opener.  True when the opener was started.
    bool OpenUrl(std::string_view url);
    // An absolute http or https address with a host and no control characters.
    static bool IsOpenableUrl(std::string_view url);
    // The desktop's opener of addresses, looked up on PATH (tests put a recorder in its place).
    std::string opener = "xdg-open";

  private:
    friend class KelSingleton<KelNative>;
    KelNative() = default;
};

}  // namespace pomerel
