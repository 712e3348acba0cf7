// The development ad network's ads on screen: the video's countdown and reward, closing early, the
// interstitial that closes itself, the banner strip along the bottom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "foundation/Timeline.h"
#include "screens/meta/AdInterstitialPopup.h"
#include "screens/meta/AdVideoPopup.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/LocalAdScreens.h"
#include "screens/meta/NativeAdView.h"

namespace pomerel {
namespace {

// Looks only at the last popup opened, and gives null when there is none or when it is of another
// type.
template <class T>
T* Top() {
    const auto& popups = KelPopup::Popups();
    return popups.empty() ? nullptr : dynamic_cast<T*>(popups.back());
}

// The screens are driven directly, with no ad network between, so the callbacks run during the
// timeline's advance or the close and nothing has to be settled.
TEST(LocalAdScreensTest, AVideoCountsDownAndRewardsOnlyAtItsEnd) {
    LocalAdScreens screens;
    std::vector<std::string> heard;
    screens.ShowRewardedVideo(
        1, 5.0, [&] { heard.push_back("rewarded"); }, [&] { heard.push_back("closed"); },
        [&] { heard.push_back("clicked"); });
    auto* video = Top<AdVideoPopup>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->txtCountdown->Text(), "Reward in 5 s");
    Timeline::Main().AdvanceBy(4.0);
    EXPECT_EQ(video->txtCountdown->Text(), "Reward in 1 s");
    EXPECT_TRUE(heard.empty());
    Timeline::Main().AdvanceBy(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"rewarded"});
    video->OnClickAdClose();
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
}

TEST(LocalAdScreensTest, AVideoClosedEarlyOrByTheBackKeyEarnsNothing) {
    LocalAdScreens screens;
    std::vector<std::string> heard;
    screens.ShowRewardedVideo(
        1, 5.0, [&] { heard.push_back("rewarded"); }, [&] { heard.push_back("closed"); }, [] {});
    Timeline::Main().AdvanceBy(4.9);
    KelPopup::BackButtonPressed();
    // Carries the clock to 9.9 s, well past the 5 s mark. A countdown still running after the
    // close would add a late reward to the list.
    Timeline::Main().AdvanceBy(5.0);
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

TEST(LocalAdScreensTest, AnInterstitialClosesItselfAfterTenSeconds) {
    LocalAdScreens screens;
    int closed = 0, clicked = 0;
    screens.ShowInterstitial(1, [&] { ++closed; }, [&] { ++clicked; });
    auto* popup = Top<AdInterstitialPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnClickAdInstall();
    EXPECT_EQ(clicked, 1);
    // Following the ad does not close it, and the ten seconds go on: 9.9 s leaves it open and the
    // last 0.1 s closes it.
    Timeline::Main().AdvanceBy(9.9);
    EXPECT_EQ(closed, 0);
    Timeline::Main().AdvanceBy(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
}

TEST(LocalAdScreensTest, TheBannerIsAStripAlongTheBottomAndARemovedAdSaysNothing) {
    LocalAdScreens screens;
    SceneDirector::Instance().SetCanvasSize({720, 1280});
    screens.ShowBanner(7, 100, [] {});
    // The strip's position is read below, so the layout has to run first for the new canvas size.
    SceneDirector::Instance().Layout();
    Node* strip = SceneDirector::Instance().OverlayLayer().Children().back().get();
    ASSERT_EQ(strip->name, "btnAdBanner");
    // World coordinates start at the canvas centre, so the bottom edge of a 1280-high canvas is at
    // -640. A strip 100 high resting on it has its centre 50 higher, at -590.
    EXPECT_FLOAT_EQ(strip->WorldCenter().y, -640 + 50);
    screens.HideBanner(7);
    // Hiding keeps the node and only turns it off; Remove is what destroys it.
    EXPECT_FALSE(strip->active);
    screens.Remove(7);
    EXPECT_TRUE(strip->IsDestroyed());

    int closed = 0;
    screens.ShowInterstitial(8, [&] { ++closed; }, [] {});
    screens.Remove(8);
    // Twenty seconds is twice the interstitial's own closing time, so neither the removal nor a
    // leftover timer may report a close.
    Timeline::Main().AdvanceBy(20);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
}

TEST(LocalAdScreensTest, ANativeAdShowsItsContentAndItsCallToAction) {
    int installs = 0;
    NativeAdView view({3, "Pocket Garden", "Grow a tiny garden.", "Get it", "Korvanta Labs"}, [&] { ++installs; });
    auto* headline = dynamic_cast<Label*>(view.Find("Headline"));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->Text(), "Pocket Garden");
    auto* install = dynamic_cast<Button*>(view.Find("btnInstall"));
    ASSERT_NE(install, nullptr);
    // The caption is looked up under the button, so the ad's own call to action has to be on the
    // button itself.
    EXPECT_EQ(dynamic_cast<Label*>(install->Find("Caption"))->Text(), "Get it");
    install->Click();
    EXPECT_EQ(installs, 1);
}

}  // namespace
}  // namespace pomerel
