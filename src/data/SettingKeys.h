#pragma once

#include <string_view>

namespace pomerel {

// Every key the game keeps in the stored settings, so that no key is used twice for two meanings.
// Keys are exact and case-sensitive ("isNotificationOn" really starts with a lower-case i).
struct SettingKeys {
    // Player data (GameData).
    static constexpr std::string_view COIN = "COIN";
    static constexpr std::string_view COIN_DIFF = "COIN_DIFF";
    static constexpr std::string_view ITEM_HAMMER = "ITEM_HAMMER";
    static constexpr std::string_view ITEM_HORIZONTAL = "ITEM_HORIZONTAL";
    static constexpr std::string_view ITEM_VERTICAL = "ITEM_VERTICAL";
    static constexpr std::string_view ITEM_SHUFFLE = "ITEM_SHUFFLE";
    static constexpr std::string_view ITEM_ROCKET = "ITEM_ROCKET";
    static constexpr std::string_view ITEM_BOMB = "ITEM_BOMB";
    static constexpr std::string_view ITEM_RAINBOW = "ITEM_RAINBOW";
    static constexpr std::string_view ITEM_HAMMER_DIFF = "ITEM_HAMMER_DIFF";
    static constexpr std::string_view ITEM_HORIZONTAL_DIFF = "ITEM_HORIZONTAL_DIFF";
    static constexpr std::string_view ITEM_VERTICAL_DIFF = "ITEM_VERTICAL_DIFF";
    static constexpr std::string_view ITEM_SHUFFLE_DIFF = "ITEM_SHUFFLE_DIFF";
    static constexpr std::string_view ITEM_ROCKET_DIFF = "ITEM_ROCKET_DIFF";
    static constexpr std::string_view ITEM_BOMB_DIFF = "ITEM_BOMB_DIFF";
    static constexpr std::string_view ITEM_RAINBOW_DIFF = "ITEM_RAINBOW_DIFF";
    static constexpr std::string_view LEVEL = "LEVEL";
    static constexpr std::string_view CHEST_USED = "CHEST_USED";
    static constexpr std::string_view USER_ID = "USER_ID";
    static constexpr std::string_view IS_ADS_FREE = "IS_ADS_FREE";
    static constexpr std::string_view IS_GDPR_ACCEPT = "IS_GDPR_ACCEPT";
    static constexpr std::string_view HAS_BEGINNERS_BUNDLE = "HAS_BEGINNERS_BUNDLE";
    static constexpr std::string_view DAILY_BONUS_TIME = "DAILY_BONUS_TIME";
    static constexpr std::string_view DAILY_BONUS_DAY = "DAILY_BONUS_DAY";
    static constexpr std::string_view IS_MUSIC_ON = "IsMusicOn";
    static constexpr std::string_view IS_SOUND_FX_ON = "IsSoundFxOn";
    static constexpr std::string_view IS_NOTIFICATION_ON = "isNotificationOn";
    static constexpr std::string_view IS_VIBRATION_ON = "IsVibrationOn";
    static constexpr std::string_view USER_STAGE = "USER_STAGE";
    static constexpr std::string_view DIRTY_STAGE = "DIRTY_STAGE";
    // The replays of best records not yet uploaded: a JSON list of replay objects, one per level.
    static constexpr std::string_view STAGE_REPLAYS = "STAGE_REPLAYS";

    // Kept in the same store by other parts of the game; each owner documents its use.
    static constexpr std::string_view FACEBOOK_ID = "FACEBOOK_ID";          // login: last account, text
    static constexpr std::string_view KEY_LAUNCH_COUNT = "LAUNCH_COUNT";    // start-up: launches
    static constexpr std::string_view FIRST_OPEN = "FirstOpen";             // start-up: ticks text
    static constexpr std::string_view FACEBOOK_LIKE = "FACEBOOK_LIKE";      // level map: page opened
    static constexpr std::string_view REVIEW_POPUP_ID = "REVIEW_POPUP_ID";  // win popup: campaign
    static constexpr std::string_view SHOW_TIME_SKIP_COUNT = "SHOW_TIME_SKIP_COUNT";  // win popup: skips
    static constexpr std::string_view LAST_EDIT_LEVEL = "LAST_EDIT_LEVEL";            // editor list: level
    static constexpr std::string_view PUSHWIRE_ID = "pushwire_id";                    // push: device id
    static constexpr std::string_view GAME_CENTER_FAIL = "GameCenterFail";            // leaderboard sign-in
    // Account sync: the request awaiting its outcome (text) and 1 while it awaits.
    static constexpr std::string_view SYNC_PENDING = "SYNC_PENDING";
    static constexpr std::string_view SYNC_PENDING_ACTIVE = "SYNC_PENDING_ACTIVE";
    // Social login: the player's name (never the token).
    static constexpr std::string_view SOCIAL_LOGIN_NAME = "SOCIAL_LOGIN_NAME";
    // Remote configuration: the active document and its fetch time (seconds since 1970, text).
    static constexpr std::string_view REMOTE_CONFIG = "REMOTE_CONFIG";
    static constexpr std::string_view REMOTE_CONFIG_TIME = "REMOTE_CONFIG_TIME";
    // Store products are counted under their own product id (one int per product); each granted
    // purchase is marked under "IAP_GRANTED_" + its transaction id (StoreManager::GrantKey).
};

}  // namespace pomerel
