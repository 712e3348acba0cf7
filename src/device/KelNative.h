#pragma once

#include <string>
#include <string_view>

#include "foundation/KelSingleton.h"

namespace pomerel {

// Facts about the device that the rest of the platform layer does not give, for this desktop build.
class KelNative : public KelSingleton<KelNative> {
  public:
    // The operating system's name and release as uname gives them, e.g. "Linux 6.1.0-18-amd64".
    std::string OSVersion() const;
    // The country of the process locale (LC_ALL, else LC_MESSAGES, else LANG): "de_AT.UTF-8" gives
    // "AT".  Two letters as the locale writes them, or empty ("C", "POSIX", no country, unset).
    std::string UserLocaleCountryCode() const;
    // The country part of one locale name, by the same rules.
    static std::string CountryCodeOf(std::string_view locale);

    // There is no social-network application on a desktop: its page opens in the browser.
    bool IsFacebookAppInstalled() const { return false; }
    // No in-app review dialogue: the review popup opens the store page.
    bool ShowNativeReview() const { return false; }
    bool IsSandbox() const { return false; }

  private:
    friend class KelSingleton<KelNative>;
    KelNative() = default;
};

}  // namespace pomerel
