/*
 * Registers three script steps that call AdsManager directly and write what came of it to the log.
 * A step's return value covers the request alone. Whether an ad was shown or rewarded is told by
 * the callback's log line.
 */
#include "app/AdsAutomation.h"

#include "engine/Automation.h"
#include "engine/SceneDirector.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "monetization/AdsManager.h"
#include "screens/meta/NativeAdView.h"

namespace pomerel {

void RegisterAdsAutomationSteps() {
    AutomationScript::RegisterStep("video", {false, [](const std::string&, std::string&) {
        AdsManager::Instance().ShowRewardVideo([](bool rewarded) {
            Log::Error(rewarded ? "automation video: rewarded" : "automation video: not rewarded");
        });
        return true;
    }});
    AutomationScript::RegisterStep("interstitial", {true, [](const std::string& name, std::string& why) {
        // The match is exact, so "main" falls through to None and the step fails with its reason
        // in why, before an ad is asked for.
        const Placement placement = name == "Main" ? Placement::Main
                                    : name == "Game" ? Placement::Game
                                    : name == "Back" ? Placement::Back
                                                     : Placement::None;
        if (placement == Placement::None) {
            why = "the placement is Main, Game or Back";
            return false;
        }
        // The name is captured by copy, as the callback may run after the step has returned.
        AdsManager::Instance().ShowInterstitialAds(placement, [name](bool shown) {
            Log::Error(Log::Text("automation interstitial ", name, shown ? ": shown" : ": not shown"));
        });
        return true;
    }});
    // The preloaded native ad, laid out as popups show it, for three seconds; then the next loads.
    AutomationScript::RegisterStep("native", {false, [](const std::string&, std::string&) {
        const auto ad = AdsManager::Instance().GetNativeAd();
        // Having no ad is logged but does not fail the step.
        if (!ad) {
            Log::Error("automation native: none has loaded");
            return true;
        }
        WeakNode<NativeAdView> shown = SceneDirector::Instance().OverlayLayer().Create<NativeAdView>(
            *ad, [] { Log::Error("automation native: install tapped"); });
        // The timer holds a weak handle, so a view that went away earlier is skipped; InitNative
        // runs either way.
        After(3.0, [shown] {
            if (NativeAdView* view = shown.Get()) view->Destroy();
            AdsManager::Instance().InitNative();
        });
        Log::Error("automation native: shown");
        return true;
    }});
}

}  // namespace pomerel
