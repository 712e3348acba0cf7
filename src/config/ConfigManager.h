#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KelSingleton.h"

namespace pomerel {

// The values the game can tune without an update.  Each field carries its key's name and its
// built-in default; readers use the fields directly whenever they need a value, so values that
// arrive late take effect from then on.
class ConfigManager : public KelSingleton<ConfigManager> {
public:
    int32_t ADS_LAUNCH_TIME_LIMIT = 0;  // seconds
    int32_t ADS_TIME_LIMIT = 0;         // seconds
    int32_t ADS_PLAY_COUNT_LIMIT = 2;
    int32_t ADS_MAIN_COUNT_LIMIT = 1;
    bool ADS_BANNER_ENABLED = true;
    bool ADS_GAME_INTERSTITIAL_ENABLED = true;
    bool ADS_MAIN_INTERSTITIAL_ENABLED = true;
    bool ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED = true;
    bool ADS_FORCE_FIRST_STAGE_ENABLED = false;
    int32_t TUTORIAL_ADS_FREE_LEVEL = 7;
    bool EXTRA_MOVE_REWARD_ENABLED = false;
    int32_t REVIEW_POPUP_ID = 1;
    int32_t REVIEW_POPUP_LEVEL = 20;
    // Product constant names ("IAP_COIN_80", ...) whose shop panels move to the end, in this order.
    std::vector<std::string> SHOP_LIST;
    int32_t ADS_FREE_PROMO_SHOW_RATE = 5;  // percent
    int32_t SHOP_SPECIAL_OFFER_RATE = 30;  // percent
    std::string AB_GROUP = "Default";
    // Level number in decimal -> move limit of that built-in level.
    std::map<std::string, int32_t> STAGE_MOVES;
    // Level number in decimal -> compact text of a replacement level.  The level manager reads
    // the text when the level is asked for, so one bad level never spoils the others.
    std::map<std::string, std::string> STAGES;
    bool STAGE_SCENE_ENABLED = true;
    // The video channel's address; a build setting, empty until the program sets it.
    std::string YOUTUBE_URL;

    // Sets the fields from a JSON object of keys and values, in the order the game reads them.
    // Missing keys keep their fields.  Numbers and booleans may also come as their text;
    // "SHOP_LIST", "STAGE_MOVES" and "STAGES" as their JSON value or as a text holding it.  A
    // structured value that is empty, does not parse or parses to an empty collection leaves its
    // field; a value of the wrong type is logged and skipped.  Returns false (and logs) when the
    // document is not a JSON object; no field changes then.
    bool ApplyRemoteValues(std::string_view json);

    // The table of defaults to register with the remote-configuration service, built from the
    // current fields: a JSON object with every int and bool field, "AB_GROUP" and "YOUTUBE_URL" as
    // texts and "SHOP_LIST", "STAGE_MOVES", "STAGES" as empty texts.
    std::string DefaultValuesJson() const;

    // The key names in the order the game reads them.
    static const std::vector<std::string_view>& Keys();

private:
    friend class KelSingleton<ConfigManager>;
    ConfigManager() = default;
};

}  // namespace pomerel
