/*
 * Builds the ad ids of this build from the build settings by passing each value through IsId,
 * keeping the ones that fit, leaving the others empty and naming the refused keys in one log line
 * at the end, so a bad id costs only its own ad.
 */
#include "monetization/AdUnits.h"

#include <sstream>

#include "config/BuildSettings.h"
#include "foundation/Log.h"

namespace pomerel {

bool AdUnits::IsId(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '~' || c == '/' || c == ':' || c == '-';
        if (!ok) return false;
    }
    return true;
}

AdUnits AdUnits::FromBuildSettings(const BuildSettings& settings) {
    AdUnits units;
    std::string bad;
    // A refused value leaves its field empty and adds only its key to `bad`.
    auto take = [&](std::string_view key, const std::string& value, std::string& field) {
        if (IsId(value)) {
            field = value;
            return;
        }
        if (!bad.empty()) bad += ", ";
        bad += key;
    };
    take("adApplicationId", settings.adApplicationId, units.applicationId);
    take("adBannerId", settings.adBannerId, units.banner);
    take("adRewardedVideoId", settings.adRewardedVideoId, units.rewardedVideo);
    take("adInterstitialMainId", settings.adInterstitialMainId, units.interstitialMain);
    take("adInterstitialGameId", settings.adInterstitialGameId, units.interstitialGame);
    take("adInterstitialBackId", settings.adInterstitialBackId, units.interstitialBack);
    take("adNativeId", settings.adNativeId, units.native);

    std::istringstream list(settings.adTestDeviceIds);
    for (std::string device; std::getline(list, device, ',');) {
        const auto first = device.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        // Trims the spaces at both ends: for "  ab " first is 2, the last other character is at 3,
        // and substr(2, 2) gives "ab". A space inside the entry stays and makes IsId refuse it.
        device = device.substr(first, device.find_last_not_of(' ') - first + 1);
        if (IsId(device)) {
            units.testDevices.push_back(device);
        } else {
            if (!bad.empty()) bad += ", ";
            // Added once for each refused device, so the key can appear more than once in the log
            // line.
            bad += "adTestDeviceIds";
        }
    }
    if (!bad.empty())
        Log::Error(Log::Text("Ads: no usable id in the build settings for ", bad,
                             "; those ads are not asked for"));
    return units;
}

}  // namespace pomerel
