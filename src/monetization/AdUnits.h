#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pomerel {

class BuildSettings;

// The ad network's identifiers of this build: the application id, the six ad units (banner,
// rewarded video, an interstitial for each placement, native) and the devices that get test ads.
// They come from the build settings; an empty id means that ad is never asked for.
struct AdUnits {
    std::string applicationId;
    std::string banner;
    std::string rewardedVideo;
    std::string interstitialMain;
    std::string interstitialGame;
    std::string interstitialBack;
    std::string native;
    std::vector<std::string> testDevices;

    // Reads them from the build settings.  An id that is missing or is not an id (empty, spaces or
    // control characters, over 200 characters) keeps its default, empty, and one error line names
    // every such key; the test devices are a comma-separated list, blanks skipped.
    static AdUnits FromBuildSettings(const BuildSettings& settings);
    // Letters, digits and . _ ~ / : - only, 1 to 200 of them.
    static bool IsId(std::string_view id);
};

}  // namespace pomerel
