/*
 * Checks how the platform layer derives a country code, first from a locale name alone and then
 * from the process environment, and what it reports about a desktop system. The environment cases
 * change real process variables, so each one runs inside a scoped object that undoes the change
 * before the next begins.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "device/KelNative.h"

namespace pomerel {
namespace {

// Sets the locale variables for one test and puts the previous values back.
class LocaleEnvironment {
  public:
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than set to an empty text.
    ~LocaleEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    void Set(const char* name, const char* value) {
        // The old value is copied into a string before the change, because the pointer from getenv
        // may stop being valid once setenv or unsetenv runs.
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(KelNative, CountryCodeIsTheTerritoryOfTheLocaleName) {
    const struct {
        const char* locale;
        const char* country;
    } cases[] = {
        {"de_AT.UTF-8", "AT"},
        {"en_US", "US"},
        {"sr_RS@latin", "RS"},
        {"fr_be.ISO-8859-1", "be"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"de", ""},
        {"", ""},
        {"es_419.UTF-8", ""},
        {"en_", ""},
        {"x_DEU", ""},
    };
    // The code is the two letters after the underscore, ending at a dot or an at sign, with their
    // case kept: "fr_be.ISO-8859-1" gives "be". Digits as in "419" or three letters as in "DEU"
    // give an empty text.
    for (const auto& c : cases) EXPECT_EQ(KelNative::CountryCodeOf(c.locale), c.country) << c.locale;
}

TEST(KelNative, TheFirstSetLocaleVariableDecides) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* country;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "DE"},
        {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "FR"},
        {"", "", "en_GB.UTF-8", "GB"},  // an empty variable counts as unset
        {nullptr, nullptr, nullptr, ""},
        {"C", nullptr, "en_US.UTF-8", ""},  // LC_ALL=C wins and has no country
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop. A null entry unsets the variable, so the result does not
        // depend on the locale of whoever runs the test.
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_EQ(KelNative::Instance().UserLocaleCountryCode(), c.country);
    }
}

TEST(KelNative, DesktopFacts) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(KelNative::Instance().OSVersion(), std::string(names.sysname) + " " + names.release);
    EXPECT_FALSE(KelNative::Instance().IsFacebookAppInstalled());
    EXPECT_FALSE(KelNative::Instance().ShowNativeReview());
    EXPECT_FALSE(KelNative::Instance().IsSandbox());
}

}  // namespace
}  // namespace pomerel
