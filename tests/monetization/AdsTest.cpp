// Rewarded videos, the banner, native ads, the music around an ad, what every request carries and
// the ads' identifiers from the build settings.
#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "audio/AudioDevice.h"
#include "audio/MusicManager.h"
#include "audio/RecordingAudioDevice.h"
#include "config/ConfigManager.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "foundation/Log.h"
#include "screens/meta/MetaScreens.h"
#include "screens/meta/NativeAdElement.h"
#include "screens/meta/NativeAdView.h"
#include "screens/meta/ShopPopup.h"

namespace pomerel {
namespace {

using AdsTest = AdsFixture;

// Searches depth first and tests a node before its children, so the match nearest the root on a
// branch wins. A destroyed node can still hang in the tree under its old name, so it is not
// accepted as a match, though its children are still searched. Null means no live node has that
// name.
Node* FindNode(Node& node, std::string_view name) {
    if (node.name == name && !node.IsDestroyed()) return &node;
    for (const auto& child : node.Children()) {
        if (Node* found = FindNode(*child, name)) return found;
    }
    return nullptr;
}

// Searches again at each call, so the result follows the strip as it is created and destroyed. A
// banner that is only hidden is still found, with its active flag off; null means there is no
// strip at all.
Node* Banner() { return FindNode(SceneDirector::Instance().OverlayLayer(), "btnAdBanner"); }

// The reward and the close are two separate notifications. The test lets the first arrive alone
// and checks that it does not answer the caller, then closes the video and expects the answer.
TEST_F(AdsTest, AVideoWatchedToItsEndRewardsWithinAPollOfClosing) {
    StartAds();
    ASSERT_TRUE(Ads().IsRewardVideoLoaded());
    std::optional<bool> answer;
    Ads().ShowRewardVideo([&](bool rewarded) { answer = rewarded; });
    auto* video = TopPopup<AdVideoPopup>();
    ASSERT_NE(video, nullptr);
    Timeline::Main().AdvanceBy(3.0);  // the whole video
    EXPECT_TRUE(video->Finished());
    // The reward comes from the network's thread. Without settling here, the empty answer below
    // could just mean that the notification was still on its way.
    Settle();
    EXPECT_FALSE(answer) << "the reward is handed over when the video closes";
    video->OnClickAdClose();
    Settle();
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_TRUE(Ads().IsRewardVideoLoaded()) << "the next video loads once this one has closed";
}

// Covers two ways to a false answer: a video that was shown but closed too soon, answered after
// the close, and a request with no video loaded, answered inside the call itself.
TEST_F(AdsTest, AVideoClosedEarlyOrMissingGrantsNothingAndSaysSo) {
    StartAds();
    LogCapture log;
    std::optional<bool> answer;
    Ads().ShowRewardVideo([&](bool rewarded) { answer = rewarded; });
    auto* video = TopPopup<AdVideoPopup>();
    ASSERT_NE(video, nullptr);
    Timeline::Main().AdvanceBy(2.5);  // half a second short of the reward
    video->OnClickAdClose();
    Settle();
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("Rewarded video: closed before its end; nothing is granted"));

    // The network runs out of fill: the next video cannot load, so the answer is false at once.
    ASSERT_TRUE(Ads().IsRewardVideoLoaded());
    // Set only after a video has loaded, so that one can still be shown. Closing it starts the
    // next load, and that is the load that fails.
    network->SetFailLoads(true);
    Ads().ShowRewardVideo([](bool) {});
    TopPopup<AdVideoPopup>()->OnClickAdClose();
    Settle();
    EXPECT_TRUE(log.Contains("OnAdFailedToLoad No fill"));
    // The answer still holds false from the first video. Without the reset the check below would
    // pass even if the last request were not answered.
    answer.reset();
    log.Clear();
    Ads().ShowRewardVideo([&](bool rewarded) { answer = rewarded; });
    // There is no Settle before this check: with nothing loaded, the callback has to run before
    // ShowRewardVideo returns.
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("Rewarded video: none has loaded; nothing is granted"));
    EXPECT_EQ(KelPopup::Popups().size(), 0u);
}

// The flag is set before the ads start, so it already holds when the first loads would be
// requested. It suppresses interstitials, native ads and the banner, but leaves rewarded videos
// working.
TEST_F(AdsTest, AnAdFreePlayerStillWatchesVideosButSeesNoOtherAd) {
    GameData::Instance().SetIsAdsFree(true);
    StartAds();
    EXPECT_FALSE(Interstitial(Placement::Back));
    EXPECT_FALSE(Ads().HasNativeAd());
    Ads().ShowBanner();
    Ads().InitBanner();
    Settle();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
    std::optional<bool> answer;
    Ads().ShowRewardVideo([&](bool rewarded) { answer = rewarded; });
    Timeline::Main().AdvanceBy(3.0);
    TopPopup<AdVideoPopup>()->OnClickAdClose();
    Settle();
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(AdsTest, TheBannerShowsWhenWantedAndGoesWhenThePlayerBecomesAdFree) {
    StartAds();
    // The height is reported once the ads have started, before any strip exists; it drops to 0
    // when the player becomes ad-free or the remote switch is off.
    EXPECT_EQ(Ads().GetBannerHeight(), 100);
    Ads().ShowBanner();
    Ads().InitBanner();
    Ads().InitBanner();  // a second screen asking makes no second strip
    Settle();
    ASSERT_NE(Banner(), nullptr);
    EXPECT_TRUE(Banner()->active);
    EXPECT_TRUE(Ads().isBannerLoaded);

    int clicks = 0;
    auto listening = AdsManager::OnAttributionEvent.Subscribe([&](std::string_view event, std::string_view type) {
        // The comparison adds 1 for a banner click and 0 for other events, so views and other ad
        // types do not disturb the count.
        clicks += event == "af_ad_click" && type == "Banner";
    });
    // The cast is unchecked and relies on the node named btnAdBanner being a Button.
    static_cast<Button*>(Banner())->Click();
    Settle();
    EXPECT_EQ(clicks, 1);

    // Nothing is settled or advanced after this, so the strip has to go during the SetIsAdsFree
    // call itself.
    GameData::Instance().SetIsAdsFree(true);
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
}

TEST_F(AdsTest, ABannerThatFailsIsDestroyedAndTheRemoteSwitchKeepsItAway) {
    StartAds();
    LogCapture log;
    // Loads fail only from here on, after the start has settled, so the banner is the load under
    // test.
    network->SetFailLoads(true);
    Ads().ShowBanner();
    Ads().InitBanner();
    Settle();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_FALSE(Ads().isBannerLoaded);
    EXPECT_TRUE(Ads().isBannerShow) << "the next screen's InitBanner tries again";
    EXPECT_TRUE(log.Contains("Banner failed to load: No fill"));

    // Loads work again, so a missing banner below can only be due to the remote switch.
    network->SetFailLoads(false);
    ConfigManager::Instance().ADS_BANNER_ENABLED = false;
    Ads().InitBanner();
    Settle();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
    EXPECT_TRUE(log.Contains("Remote config Banner Ads Free"));
}

// The first ad is kept in a local so that its id can still be compared, and looked up in the
// network, after the manager has moved on to the next one.
TEST_F(AdsTest, ANativeAdIsPreloadedAndReplacedByTheNextOne) {
    StartAds();
    ASSERT_TRUE(Ads().HasNativeAd());
    const auto first = Ads().GetNativeAd();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->callToAction, "Install");
    Ads().InitNative();
    EXPECT_TRUE(Ads().isNativeInRequest);
    Ads().InitNative();  // one load at a time
    Settle();
    EXPECT_FALSE(Ads().isNativeInRequest);
    ASSERT_TRUE(Ads().GetNativeAd());
    EXPECT_NE(Ads().GetNativeAd()->id, first->id);
    EXPECT_FALSE(network->NativeContent(first->id)) << "the previous native ad is destroyed";
}

TEST_F(AdsTest, ThePopupsNativeAreaShowsTheLoadedAdAndOtherwiseTheSpecialOffer) {
    struct Case {
        const char* what;
        bool started, adsFree, adShown;
    };
    // The order matters. The cases share one ad manager and nothing stops it once started, so the
    // case without ads has to come first.
    const Case cases[] = {
        {"no native ad has loaded", false, false, false},
        {"a native ad has loaded", true, false, true},
        {"an ad-free player", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.started && !Ads().Started()) StartAds();
        GameData::Instance().SetIsAdsFree(c.adsFree);
        // Settle dereferences the fixture's network, which is null until StartAds has run, hence
        // the condition.
        if (c.started) Settle();
        NativeAdElement area(Vector2{560, 200});
        EXPECT_EQ(area.adParent->active, c.adShown);
        // Exactly one of the two parents is active in each case, so the area is neither empty nor
        // doubled.
        EXPECT_EQ(area.shopParent->active, !c.adShown);
        auto* view = dynamic_cast<NativeAdView*>(area.adParent->Find("NativeAdView"));
        ASSERT_EQ(view != nullptr, c.adShown);
        if (!view) continue;
        // The ads layer's own layout of the loaded ad, shrunk whole to the popup's room.
        EXPECT_EQ(dynamic_cast<Label*>(view->Find("Headline"))->Text(), Ads().GetNativeAd()->headline);
        EXPECT_LE(view->scale.y * NativeAdView::kHeight, 200.f);
        EXPECT_FLOAT_EQ(view->scale.x, view->scale.y);
        // The area exposes the view's own button, not a copy, so SetTouchEnable on the area blocks
        // and frees the button the player presses.
        ASSERT_EQ(area.btnInstall, view->Find("btnInstall"));
        area.SetTouchEnable(false);
        EXPECT_FALSE(area.btnInstall->interactable) << "covered by another popup";
        area.SetTouchEnable(true);
        area.btnInstall->Click();  // the network follows the ad; nothing changes in the game
        Settle();
    }
}

TEST_F(AdsTest, TheShopHidesTheBannerWhileOpenAndBringsItBackOnlyWhereItWas) {
    struct Case {
        const char* what;
        bool bannerBefore, adsFreeInShop, bannerAfter;
    };
    const Case cases[] = {
        {"a screen with the banner", true, false, true},
        {"a screen without it", false, false, false},
        {"the ads bought away in the shop", true, true, false},
    };
    StartAds();
    RegisterMetaScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case leaves the player ad-free, and an ad-free player gets no banner. Clearing
        // the flag keeps the cases independent of their order.
        GameData::Instance().SetIsAdsFree(false);
        if (c.bannerBefore) {
            Ads().ShowBanner();
            Ads().InitBanner();
        } else {
            // The case before may have left the banner on screen, so its absence has to be set up
            // too.
            Ads().HideBanner();
        }
        Settle();
        ASSERT_EQ(Ads().BannerShown(), c.bannerBefore);
        Node parent;
        auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
        ASSERT_NE(shop, nullptr);
        Settle();
        EXPECT_FALSE(Ads().BannerShown()) << "the shop covers it";
        // The flag changes while the shop is open and the banner is already hidden. In the third
        // case the banner was there before, yet closing the shop must not bring it back.
        if (c.adsFreeInShop) GameData::Instance().SetIsAdsFree(true);
        shop->Close();
        Settle();
        EXPECT_EQ(Ads().BannerShown(), c.bannerAfter);
    }
}

TEST_F(AdsTest, TheMusicPausesWhileAnAdShowsAndGoesOnAfterIt) {
    auto device = std::make_shared<RecordingAudioDevice>(std::vector<std::string>{},
                                                         std::vector<std::string>{"BGM"});
    AudioDevice::Install(device);
    MusicManager::Instance().Play("BGM");
    StartAds();
    // A Back interstitial opens within the call, without the short hold of a Game one, so the
    // pause can be checked at once.
    Ads().ShowInterstitialAds(Placement::Back, [](bool) {});
    EXPECT_TRUE(device->MusicPaused());
    TopPopup<AdInterstitialPopup>()->OnClickAdClose();
    Settle();
    EXPECT_TRUE(device->MusicPlaying());

    Ads().ShowRewardVideo([](bool) {});
    EXPECT_TRUE(device->MusicPaused());
    // This video is closed before its end, so the music has to resume on the close and not on the
    // reward.
    TopPopup<AdVideoPopup>()->OnClickAdClose();
    Settle();
    EXPECT_TRUE(device->MusicPlaying());
}

// With the default limit of two, the first Game request raises the count to 1 and shows nothing.
// The second raises it to 2 and is due: the indicator goes on, 0.1 s later it goes off and the
// popup opens, and the count returns to 0 once the ad has closed.
TEST_F(AdsTest, AGameInterstitialHoldsTheScreenForAMomentBeforeItShows) {
    std::vector<bool> indicator;
    Ads().blockingIndicator = [&](bool shown) { indicator.push_back(shown); };
    StartAds();
    EXPECT_FALSE(Interstitial(Placement::Game));  // the first of two plays
    EXPECT_TRUE(indicator.empty());
    Ads().ShowInterstitialAds(Placement::Game, [](bool) {});
    EXPECT_EQ(indicator, std::vector<bool>{true});
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    Timeline::Main().AdvanceBy(0.1);
    EXPECT_EQ(indicator, (std::vector<bool>{true, false}));
    EXPECT_NE(TopPopup<AdInterstitialPopup>(), nullptr);
    EXPECT_EQ(Ads().requestCount, 2);
    TopPopup<AdInterstitialPopup>()->OnClickAdClose();
    Settle();
    EXPECT_EQ(Ads().requestCount, 0) << "counted again from the ad shown";
}

TEST_F(AdsTest, TheNetworkGetsTheBuildSettingsIdsAndEveryRequestAllowsPersonalisedAds) {
    StartAds();
    EXPECT_TRUE(network->Initialized());
    EXPECT_TRUE(network->MediationConsent());
    const AdNetwork::Request request = network->LastRequest();
    EXPECT_EQ(request.extras, (std::map<std::string, std::string>{{"npa", "0"}}));
    EXPECT_EQ(request.testDevices, std::vector<std::string>{"POMEREL-DESKTOP-1"});
    std::optional<bool> answer;
    Ads().ShowInterstitialAds(Placement::Main, [&](bool shown) { answer = shown; });
    // The interstitial is still open, so its callback has not run yet.
    EXPECT_FALSE(answer);
    EXPECT_EQ(KelPopup::Popups().size(), 1u);
}

TEST_F(AdsTest, BadAdIdsInTheBuildSettingsAreLeftOutWithOneError) {
    LogCapture log;
    BuildSettings& settings = BuildSettings::Instance();
    settings.Load(std::filesystem::path(POMEREL_RESOURCES) / "settings.json");
    settings.adBannerId = "local ads/banner";  // a space
    settings.adNativeId.clear();
    // Splits into three entries: a usable one, a blank one and one with a control character. Only
    // the first is kept, and the field is still named in the error.
    settings.adTestDeviceIds = "DEVICE-1, ,DEVICE\x01";
    const AdUnits units = AdUnits::FromBuildSettings(settings);
    EXPECT_EQ(units.banner, "");
    EXPECT_EQ(units.native, "");
    EXPECT_EQ(units.interstitialGame, "local-ads/interstitial-game");
    EXPECT_EQ(units.testDevices, std::vector<std::string>{"DEVICE-1"});
    EXPECT_EQ(log.Count("Ads: no usable id in the build settings for adBannerId, adNativeId, adTestDeviceIds"), 1);

    // Without an application id the ads stay off: nothing is asked of the network.
    AdUnits none = units;
    none.applicationId.clear();
    auto offline = std::make_shared<LocalAdNetwork>(Instant());
    // Start is called directly because StartAds would load the shipped units and settle a network
    // that was meant to be used.
    Ads().Start(offline, none);
    EXPECT_FALSE(Ads().Started());
    EXPECT_FALSE(offline->Initialized());
    EXPECT_TRUE(log.Contains("no ad application id"));
}

TEST_F(AdsTest, WithoutTheNetworkNothingIsAskedForAndEveryAnswerIsNo) {
    LocalAdNetwork::Options options = Instant();
    // The network and the manager each have their own reachability check, and both are set to fail
    // before the start.
    options.reachable = [] { return false; };
    Ads().isReachable = [] { return false; };
    StartAds(options);
    EXPECT_FALSE(Interstitial(Placement::Back));
    std::optional<bool> answer;
    Ads().ShowRewardVideo([&](bool rewarded) { answer = rewarded; });
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(Ads().HasNativeAd());
}

}  // namespace
}  // namespace pomerel
