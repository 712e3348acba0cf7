#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/KelSingleton.h"

namespace pomerel {

// The settings of this build: the game server's address and the identifiers of every outside
// service, read from resources/settings.json when the game starts.  The file ships with the game;
// when it is missing or cannot be read, one error is logged and every field stays empty, so the
// game plays offline and the services that need an identifier stay quiet.
class BuildSettings : public KelSingleton<BuildSettings> {
public:
    static constexpr int kAchievementCount = 20;  // one a hundred levels, 100 to 2000
    static constexpr std::string_view FileName = "settings.json";

    std::string serverUrl;  // absolute http(s) address without a trailing slash; empty: offline
    std::string bundleId;
    std::string appVersion;
    std::string supportEmail;
    std::string storeReviewUrl;  // the store's review page of the game
    std::string storePageUrl;    // the maker's page in the store
    std::string shortStoreUrl;   // the short link put into sharing texts
    std::string youtubeUrl;      // the video channel
    std::string socialPageUrl;   // the maker's page on the social network (the map's like reward)
    std::string socialLoginBundleId;
    std::string appStoreId;
    std::string pushApplicationId;
    std::string pushSenderId;
    std::string adApplicationId;
    std::string adBannerId;
    std::string adRewardedVideoId;
    std::string adInterstitialMainId;
    std::string adInterstitialGameId;
    std::string adInterstitialBackId;
    std::string adNativeId;
    std::string adTestDeviceIds;  // the devices that get test ads, separated by commas
    std::string LEADER_BOARD_LEVEL;
    std::array<std::string, kAchievementCount> achievementLevel;  // ACHIEVEMENT_LEVEL_100 first

    // Reads the file.  On success every field takes the file's value (a key the file leaves out
    // stays empty, and the missing keys are named in one logged error).  A file that is missing,
    // not a JSON object, or holds a value that is not a text, logs one error naming the file and
    // the fault, leaves every field empty and returns false.
    bool Load(const std::filesystem::path& file);
    // The same for a document already in memory; `origin` names it in the messages.
    bool LoadText(std::string_view json, std::string_view origin);

    // The id of ACHIEVEMENT_LEVEL_{level} (100, 200, ... 2000); empty for any other level.
    const std::string& AchievementLevel(int level) const;

    // The address as the game uses it: trailing slashes removed.  Nothing (empty) when it is not an
    // absolute http or https address with a host; `error` then says why.
    static std::string NormalisedServerUrl(std::string_view url, std::string* error);

private:
    friend class KelSingleton<BuildSettings>;
    BuildSettings() = default;
    void Clear();
};

}  // namespace pomerel
