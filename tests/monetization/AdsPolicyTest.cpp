// When an interstitial shows: one table of request sequences, each a fresh launch, every step a
// clock time, a placement and the player's level against shown or not shown.
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "AdsFixture.h"

namespace pomerel {
namespace {

struct Step {
    double at;  // seconds since the ad manager started
    Placement where;
    int level;
    bool shown;
    std::optional<bool> adsFree = {};    // the player's ad-free flag from this step on
    std::optional<bool> failLoads = {};  // the network fails every load from this step on
};

struct Launch {
    const char* name;
    std::function<void(ConfigManager&)> config;
    std::vector<Step> steps;
    bool failAtStart = false;
};

using P = Placement;

void PrintTo(const Launch& launch, std::ostream* out) { *out << launch.name; }

const std::vector<Launch>& Launches() {
    static const std::vector<Launch> launches = {
        {"Defaults", [](ConfigManager&) {},
         {{0, P::Game, 8, false}, {1, P::Game, 8, true},  // every second Game request
          {2, P::Game, 8, false}, {3, P::Game, 8, true},  // counted from the last one shown
          {4, P::Main, 8, true}, {5, P::Main, 8, false},  // one Main interstitial a launch
          {6, P::Back, 8, true}, {7, P::Back, 8, true}}},  // Back whenever one has loaded
        {"TutorialLevels", [](ConfigManager&) {},
         {{0, P::Game, 1, false}, {1, P::Game, 7, false}, {2, P::Game, 7, false},
          {3, P::Game, 8, true}}},  // the count went on growing up to level 7
        {"AdFreePlayer", [](ConfigManager&) {},
         {{0, P::Main, 8, false, true}, {1, P::Game, 8, false}, {2, P::Game, 8, false},
          {3, P::Back, 8, false},
          // The blocked Main request counted: the launch's one Main interstitial is spent.
          {4, P::Main, 8, false, false}, {5, P::Back, 8, true}}},
        {"TimeFromLaunch", [](ConfigManager& c) { c.ADS_LAUNCH_TIME_LIMIT = 60; },
         {{10, P::Game, 8, false}, {20, P::Game, 8, false}, {59, P::Game, 8, false},
          {60, P::Game, 8, true}, {61, P::Main, 8, true}}},
        {"TimeFromStartNotFromTheLastAd", [](ConfigManager& c) { c.ADS_TIME_LIMIT = 120; },
         {{30, P::Game, 8, false}, {119, P::Game, 8, false}, {120, P::Game, 8, true},
          {121, P::Game, 8, false}, {122, P::Game, 8, true}}},
        {"PlayCountLimitThree", [](ConfigManager& c) { c.ADS_PLAY_COUNT_LIMIT = 3; },
         {{0, P::Game, 8, false}, {1, P::Game, 8, false}, {2, P::Game, 8, true}, {3, P::Game, 8, false}}},
        {"MainCountLimitTwo", [](ConfigManager& c) { c.ADS_MAIN_COUNT_LIMIT = 2; },
         {{0, P::Main, 8, true}, {1, P::Main, 8, true}, {2, P::Main, 8, false}}},
        {"GameSwitchOff", [](ConfigManager& c) { c.ADS_GAME_INTERSTITIAL_ENABLED = false; },
         {{0, P::Game, 8, false}, {1, P::Game, 8, false}, {2, P::Game, 8, false},
          {3, P::Main, 8, true}, {4, P::Back, 8, true}}},
        {"MainSwitchOff", [](ConfigManager& c) { c.ADS_MAIN_INTERSTITIAL_ENABLED = false; },
         {{0, P::Main, 8, false}, {1, P::Game, 8, false}, {2, P::Game, 8, true}, {3, P::Back, 8, true}}},
        {"BackSwitchOff", [](ConfigManager& c) { c.ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED = false; },
         {{0, P::Back, 8, false}, {1, P::Back, 8, false}, {2, P::Main, 8, true}}},
        {"ForcedFirstStage", [](ConfigManager& c) { c.ADS_FORCE_FIRST_STAGE_ENABLED = true; },
         {{0, P::Game, 8, true}, {1, P::Game, 8, false}, {2, P::Game, 8, true}}},
        {"ForcedFirstStageStillKeepsTheTutorialFree", [](ConfigManager& c) { c.ADS_FORCE_FIRST_STAGE_ENABLED = true; },
         {{0, P::Game, 7, false}, {1, P::Game, 8, true}}},  // the count (2) shows it, not the force
        {"NotLoadedWhenDue", [](ConfigManager&) {},
         {{0, P::Game, 8, false}, {1, P::Game, 8, false},  // due, but the load failed: it is reloaded
          {2, P::Game, 8, false, {}, false},                // due, still the failed one: reloaded again
          {3, P::Game, 8, true}},                           // the count kept growing: shown
         true},
        {"NothingWithoutFill", [](ConfigManager&) {},
         {{0, P::Main, 8, false}, {1, P::Back, 8, false}, {2, P::Game, 8, false}, {3, P::Game, 8, false}},
         true},
    };
    return launches;
}

class AdsPolicyTest : public AdsFixture, public testing::WithParamInterface<Launch> {};

TEST_P(AdsPolicyTest, ShowsWhatTheRulesAllow) {
    const Launch& launch = GetParam();
    launch.config(ConfigManager::Instance());
    StartAds(Instant(), launch.failAtStart);

    int views = 0;
    auto counting = AdsManager::OnAttributionEvent.Subscribe([&](std::string_view event, std::string_view type) {
        if (event == "af_ad_view" && type == "Interstitial") ++views;
    });
    int expectedViews = 0;
    for (const Step& step : launch.steps) {
        seconds = step.at;
        GameData::Instance().SetLevel(step.level);
        if (step.adsFree) GameData::Instance().SetIsAdsFree(*step.adsFree);
        if (step.failLoads) network->SetFailLoads(*step.failLoads);
        Settle();
        const bool shown = Interstitial(step.where);
        EXPECT_EQ(shown, step.shown) << launch.name << ": the request at " << step.at << " s";
        expectedViews += step.shown ? 1 : 0;
    }
    EXPECT_EQ(views, expectedViews);
}

INSTANTIATE_TEST_SUITE_P(Launches, AdsPolicyTest, testing::ValuesIn(Launches()),
                         [](const testing::TestParamInfo<Launch>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomerel
