/*
 * Checks how KelNative reads the country and language from locale names, decides which addresses
 * may be opened, and starts an outside program with them. The parsing rules are tested with tables
 * on static functions, and the instance methods against the real process environment.
 * LocaleEnvironment changes that environment for a scope, and the Opener fixture puts a small
 * shell script in place of the program that opens addresses. Both the environment and the
 * KelNative instance belong to the whole process, so these tests must not run at the same time in
 * several threads.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "device/KelNative.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

// Sets the locale variables for one test and puts the previous values back.
class LocaleEnvironment {
  public:
    // A null pointer removes the variable, while "" sets it to an empty value; the tests need both
    // cases.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        // A variable that was unset before is removed again rather than set to "", so the
        // environment ends as it began.
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid afterwards.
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
        // The two letters after the underscore, up to a dot or at sign, in the case they were
        // written: "fr_be.ISO-8859-1" gives "be". Digits as in "es_419", three letters as in
        // "x_DEU", or nothing as in "en_" give no country.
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
        // Lives for one turn of the loop, so each case starts from the restored environment.
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        // The instance is shared by all the rows, so the answer has to follow the environment at
        // each call; one remembered from the first row would fail the second.
        EXPECT_EQ(KelNative::Instance().UserLocaleCountryCode(), c.country);
    }
}

TEST(KelNative, SystemLanguageIsTheLanguageOfTheLocale) {
    const struct {
        const char* locale;
        // The language part is put in lower case and the territory kept as written, so "FR_fr"
        // gives "fr_fr". Encoding and modifier are dropped. A language part that is a single
        // letter or holds other characters, as in "d3_DE", falls back to "en", as do "C" and
        // "POSIX".
        const char* language;
    } cases[] = {
        {"de_AT.UTF-8", "de_AT"}, {"de", "de"},   {"FR_fr", "fr_fr"}, {"sr_RS@latin", "sr_RS"},
        {"fil_PH", "fil_PH"},     {"C", "en"},    {"POSIX", "en"},    {"C.UTF-8", "en"},
        {"", "en"},               {"x", "en"},    {"d3_DE", "en"},    {"../../etc", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(KelNative::LanguageOf(c.locale), c.language) << c.locale;
    LocaleEnvironment environment(nullptr, "de_CH.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(KelNative::Instance().SystemLanguage(), "de_CH");
}

TEST(KelNative, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    const struct {
        std::string url;
        bool openable;
    } cases[] = {
        {"https://www.youtube.com/@pomerel", true},
        {"http://127.0.0.1:8080/privacy", true},
        {"HTTPS://example.org", true},
        {"https://user@example.org/?q=a;b&c=$(id)#top", true},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.korvanta.pomerel", false},
        {"mailto:support@example.org", false},
        {"httpx://example.org", false},
        {"https:example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://user@/", false},
        {" https://example.org", false},
        {"--help", false},
        {"example.org", false},
        {"", false},
        {R"(https://example.org/\n)", true},  // a backslash and an n are no line break
        {std::string("https://example.org/") + '\n' + "--new-window", false},
        {std::string("https://example.org/") + '\r', false},
        {std::string("https://example.org/") + '\t', false},
        {std::string("https://example.org/") + '\x7f', false},
        {std::string("https://exa") + '\0' + "mple.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(KelNative::IsOpenableUrl(c.url), c.openable) << c.url;
}

// The opener is started with the address as its one argument, never through a shell: a recorder
// in its place writes down the arguments it was given.
class Opener : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pomerel-opener-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
        const auto recorder = dir_ / "recorder.sh";
        // The script writes the argument count and then each argument on its own line. It fills
        // args.tmp and renames it at the end, so a reader that sees the args file finds it
        // complete.
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir_ / "args.tmp").string()
                                << "\"\nmv \"" << (dir_ / "args.tmp").string() << "\" \"" << Args().string() << "\"\n";
        // A newly created file has no execute permission, and without it the script could not be
        // started.
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
        KelNative::Instance().opener = recorder.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Args() const { return dir_ / "args"; }
    // What the recorder wrote, once it has run (it is not waited for).
    std::string Recorded() const {
        // Looks up to 500 times, 10 ms apart, so about 5 seconds. If the file never appears, the
        // stream does not open and the result is empty text, which fails the comparison instead of
        // hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(Args()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Args());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path dir_;
};

TEST_F(Opener, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    // The space would split this address into two arguments and the $( ) and backticks would run
    // commands if a shell ever read it.
    const std::string url = "https://example.org/a b?q=$(touch pwned);`id`&x='y'|z";
    ASSERT_TRUE(KelNative::Instance().OpenUrl(url));
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    // The file would appear in the working directory if the touch inside the address had been run.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(Opener, ARefusedAddressStartsNothing) {
    LogCapture log;
    EXPECT_FALSE(KelNative::Instance().OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(KelNative::Instance().OpenUrl(std::string("https://example.org/") + '\n'));
    // The opener is not waited for, so a recorder started by mistake gets time to write its file
    // before the check that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(Args()));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("Not an http or https address"), std::string::npos);
}

TEST_F(Opener, AMissingOpenerIsLogged) {
    LogCapture log;
    // The address below is acceptable, so the refusal can come only from the program that does not
    // exist. OpenUrl must notice this before it returns.
    KelNative::Instance().opener = (dir_ / "no-such-opener").string();
    EXPECT_FALSE(KelNative::Instance().OpenUrl("https://example.org/"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Cannot start"), std::string::npos) << log.Lines()[0];
}

TEST(KelNative, DesktopFacts) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // The expected text is built from the running system's own uname answer, system name, space,
    // release, so the test is not tied to one machine.
    EXPECT_EQ(KelNative::Instance().OSVersion(), std::string(names.sysname) + " " + names.release);
    EXPECT_FALSE(KelNative::Instance().IsFacebookAppInstalled());
    EXPECT_FALSE(KelNative::Instance().ShowNativeReview());
    EXPECT_FALSE(KelNative::Instance().IsSandbox());
}

}  // namespace
}  // namespace pomerel
