#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pomerel {

// The game's fixed constants.  Service identifiers (server address, ad units, store ids, ...) are not
// here: they are build settings read from resources/settings.json.
struct Define {
    static constexpr int LEVEL_MAX = 2000;
    static constexpr int EDITOR_LEVEL_MAX = 2001;
    static constexpr int MOVE_COUNT_SCORE = 2000;
    // The most moves a level may give and the most a goal may count: a level read from a text or a
    // remote move limit beyond them is refused, so no count of a play can overflow.
    static constexpr int LEVEL_MOVE_MAX = 1000;
    static constexpr int MISSION_COUNT_MAX = 10000;
    static constexpr int EXTRA_MOVE_PRICE = 50;
    static constexpr int TREASURE_CHEST_MAX = 30;
    static constexpr int BOARD_X = 9;
    static constexpr int BOARD_Y = 9;
    static constexpr int FB_LOGIN_REWARD = 200;
    static constexpr int RATE_US_REWARD = 50;
    static constexpr int FB_LIKE_REWARD = 10;
    static constexpr int VIDEO_REWARD = 10;
    static constexpr int KORVANTA_REWARD = 100;

    static constexpr std::string_view GameTitle = "Pomerel";
    static constexpr std::string_view SCENE_SPLASH = "Splash";
    static constexpr std::string_view SCENE_TITLE = "Title";
    static constexpr std::string_view SCENE_STAGE = "Stage";
    static constexpr std::string_view SCENE_GAME = "Game";
    static constexpr std::string_view BGM_MAIN = "Bgm1";
    static constexpr std::string_view BGM_GAME = "Bgm2";
    static constexpr std::string_view SFX_BUTTON_DEFAULT = "UI_BUTTON_1";
    static constexpr std::string_view SFX_BUTTON_CLOSE = "UI_BUTTON_2";

    // Store products (what each grants: StoreManager's catalogue).
    static constexpr std::string_view IAP_COIN_2 = "com.korvanta.pomerel.iap.coin2";
    static constexpr std::string_view IAP_COIN_6 = "com.korvanta.pomerel.iap.coin6";
    static constexpr std::string_view IAP_COIN_10 = "com.korvanta.pomerel.iap.coin10";
    static constexpr std::string_view IAP_COIN_23 = "com.korvanta.pomerel.iap.coin23";
    static constexpr std::string_view IAP_COIN_44 = "com.korvanta.pomerel.iap.coin44";
    static constexpr std::string_view IAP_COIN_80 = "com.korvanta.pomerel.iap.coin80";
    static constexpr std::string_view IAP_BUNDLE_2 = "com.korvanta.pomerel.iap.bundle2";
    static constexpr std::string_view IAP_BUNDLE_7 = "com.korvanta.pomerel.iap.bundle7";
    static constexpr std::string_view IAP_BUNDLE_15 = "com.korvanta.pomerel.iap.bundle15";
    static constexpr std::string_view IAP_BUNDLE_30 = "com.korvanta.pomerel.iap.bundle30";
    static constexpr std::string_view IAP_BUNDLE_50 = "com.korvanta.pomerel.iap.bundle50";
    static constexpr std::string_view IAP_BUNDLE_100 = "com.korvanta.pomerel.iap.bundle100";
    static constexpr std::string_view IAP_SPECIAL_30 = "com.korvanta.pomerel.iap.special30";
    static constexpr std::string_view IAP_ADS_FREE = "com.korvanta.pomerel.iap.adfree";

    // The shown form of every coin and score figure: zero decimals, no group separator, in every
    // locale ("N0" with an empty separator).  1234567 -> "1234567", -42 -> "-42".
    static std::string numFormat(int64_t value);
    static std::string numFormat(int32_t value) { return numFormat(int64_t{value}); }
    // Fractions round half away from zero, as the fixed-point pattern does: 2.5 -> "3", -2.5 -> "-3".
    static std::string numFormat(double value);
};

}  // namespace pomerel
