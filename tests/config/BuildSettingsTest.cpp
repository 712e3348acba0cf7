// The build settings: the shipped file, and what a missing, broken or incomplete file does.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TempDir.h"
#include "config/BuildSettings.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

// Drives the one shared BuildSettings object through Load and LoadText, while a LogCapture
// collects what each load reports. The usual path is to load a file or text, count the log lines,
// then read the fields and AchievementLevel. Instance() hands out the same object each time, so
// values outlive a test, and a test that reads fields has to load first. Address checking is also
// tested on its own through the static NormalisedServerUrl, which needs no load.
const std::filesystem::path kShipped = std::filesystem::path(POMEREL_RESOURCES) / "settings.json";

TEST(BuildSettingsTest, TheShippedFilePointsAtALocalServerAndNamesEveryService) {
    LogCapture log;
    auto& settings = BuildSettings::Instance();
    ASSERT_TRUE(settings.Load(kShipped));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(settings.serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(settings.socialLoginBundleId, "com.korvanta.fb.pomerel");
    // Pointers to the members let one loop check them all. A new identifier is covered only once
    // it is added to this list.
    for (const std::string* field :
         {&settings.bundleId, &settings.appVersion, &settings.supportEmail, &settings.storeReviewUrl,
          &settings.storePageUrl, &settings.shortStoreUrl, &settings.youtubeUrl, &settings.socialPageUrl, &settings.appStoreId,
          &settings.pushApplicationId, &settings.pushSenderId, &settings.adApplicationId,
          &settings.adBannerId, &settings.adRewardedVideoId, &settings.adInterstitialMainId,
          &settings.adInterstitialGameId, &settings.adInterstitialBackId, &settings.adNativeId,
          &settings.LEADER_BOARD_LEVEL})
        EXPECT_FALSE(field->empty());
    // A set drops duplicates, so among twenty ids one used twice would bring the size down to 19.
    std::set<std::string> achievements(settings.achievementLevel.begin(), settings.achievementLevel.end());
    EXPECT_EQ(achievements.size(), 20u) << "twenty different achievement ids";
    EXPECT_FALSE(achievements.contains(""));
    EXPECT_EQ(settings.AchievementLevel(100), settings.achievementLevel.front());
    EXPECT_EQ(settings.AchievementLevel(2000), settings.achievementLevel.back());
    // 50 and 150 lie between the steps of 100. 0, 2100 and -100 are multiples of 100 but outside
    // 100 to 2000, so testing divisibility alone would not be enough.
    for (int level : {0, 50, 150, 2100, -100}) EXPECT_EQ(settings.AchievementLevel(level), "") << level;
}

TEST(BuildSettingsTest, AMissingFileLogsOnceAndLeavesEveryIdentifierEmpty) {
    test::TempDir dir;
    auto& settings = BuildSettings::Instance();
    // Fills the fields first, so the empty values expected below prove that the failed load
    // cleared them.
    ASSERT_TRUE(settings.Load(kShipped));
    LogCapture log;
    EXPECT_FALSE(settings.Load(dir / "settings.json"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("settings.json is missing"));
    EXPECT_TRUE(log.Contains("offline"));
    EXPECT_EQ(settings.serverUrl, "");
    EXPECT_EQ(settings.adBannerId, "");
    EXPECT_EQ(settings.AchievementLevel(100), "");
}

TEST(BuildSettingsTest, ABrokenDocumentLogsOnceAndForgetsWhatWasReadBefore) {
    const struct {
        const char* text;
        // The text expected after the file name. The first two inputs do not parse, being empty or
        // lacking the closing brace; the last two parse, but have an array and a string at the top
        // level.
        const char* error;
    } cases[] = {
        {"", "is not valid JSON"},
        {"{\"serverUrl\": \"http://127.0.0.1:8080\"", "is not valid JSON"},
        {"[\"serverUrl\"]", "is not a JSON object"},
        {"\"http://127.0.0.1:8080\"", "is not a JSON object"},
    };
    auto& settings = BuildSettings::Instance();
    for (const auto& c : cases) {
        // Loaded again in each turn, because the previous case left the fields empty and the
        // checks below would then prove nothing.
        ASSERT_TRUE(settings.Load(kShipped));
        LogCapture log;
        EXPECT_FALSE(settings.LoadText(c.text, "test.json")) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(std::string("test.json ") + c.error)) << log.Lines().front();
        EXPECT_EQ(settings.serverUrl, "") << c.text;
        EXPECT_EQ(settings.LEADER_BOARD_LEVEL, "") << c.text;
    }
}

TEST(BuildSettingsTest, KeysThatAreMissingMistypedOrUnknownAreNamedAndTheRestIsKept) {
    LogCapture log;
    auto& settings = BuildSettings::Instance();
    // LoadText still returns true here: a bad or absent key costs only its own field, unlike a
    // document that cannot be read.
    ASSERT_TRUE(settings.LoadText(R"({"serverUrl": "https://game.example/api/", "adBannerId": 7,
        "ACHIEVEMENT_LEVEL_100": "abc", "ACHIEVEMENT_LEVEL_150": "x", "adBanner": "typo",
        "_note": "ignored"})",
                                  "partial.json"));
    EXPECT_EQ(settings.serverUrl, "https://game.example/api");
    EXPECT_EQ(settings.AchievementLevel(100), "abc");
    EXPECT_EQ(settings.adBannerId, "");
    // One line for each kind of problem (mistyped, missing, unknown), however many keys it names.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("partial.json: not a text, left empty: adBannerId"));
    EXPECT_TRUE(log.Contains("missing, left empty: bundleId, appVersion"));
    EXPECT_TRUE(log.Contains("ACHIEVEMENT_LEVEL_2000"));
    EXPECT_TRUE(log.Contains("unknown keys ignored: ACHIEVEMENT_LEVEL_150, adBanner"));
    // A key with a leading underscore serves as a note and is not reported as unknown.
    EXPECT_FALSE(log.Contains("_note"));
}

TEST(BuildSettingsTest, AServerAddressIsAnAbsoluteHttpAddressWithoutTrailingSlash) {
    const struct {
        const char* url;
        const char* normalised;  // empty: refused
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://game.example/", "https://game.example"},
        {"https://game.example/pomerel//", "https://game.example/pomerel"},
        {"ftp://game.example", ""},
        {"127.0.0.1:8080", ""},
        {"http://", ""},
        {"http:///path", ""},
        {"http://host/a b", ""},
        {"http://host/?x=1", ""},
        {"http://host/#top", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(BuildSettings::NormalisedServerUrl(c.url, &error), c.normalised) << c.url;
        EXPECT_EQ(error.empty(), *c.normalised != '\0') << c.url << ": " << error;
    }
}

TEST(BuildSettingsTest, ARefusedServerAddressMeansOfflineButKeepsTheOtherIdentifiers) {
    LogCapture log;
    auto& settings = BuildSettings::Instance();
    // The address has no scheme and is refused, yet the load succeeds, so callers must look at
    // serverUrl to learn that there is no server.
    ASSERT_TRUE(settings.LoadText(R"({"serverUrl": "game.example", "adNativeId": "n"})", "x.json"));
    EXPECT_EQ(settings.serverUrl, "");
    EXPECT_EQ(settings.adNativeId, "n");
    EXPECT_TRUE(
        log.Contains("x.json: serverUrl must start with http:// or https://; the game plays offline"));
}

}  // namespace
}  // namespace pomerel
