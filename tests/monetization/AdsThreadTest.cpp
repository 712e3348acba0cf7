// The network's notifications come from its own thread while the main thread is busy with frames:
// each closed ad and each reward is answered exactly once, and never before it has happened.
#include <random>

#include "AdsFixture.h"

namespace pomerel {
namespace {

using AdsThreadTest = AdsFixture;

// A frame's worth of work on the main thread: enough for the network's thread to run meanwhile.
void BusyFor(std::mt19937& random) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::microseconds(std::uniform_int_distribution<int>(0, 200)(random));
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST_F(AdsThreadTest, EveryNotificationIsTakenOnceWhileTheMainThreadIsBusy) {
    StartAds();
    std::mt19937 random(7);
    int rewarded = 0, notRewarded = 0, closedInterstitials = 0, views = 0;
    auto counting = AdsManager::OnAttributionEvent.Subscribe([&](std::string_view event, std::string_view type) {
        views += event == "af_ad_view" && type == "Reward";
    });
    constexpr int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Ads().IsRewardVideoLoaded() && std::chrono::steady_clock::now() < until) {
            BusyFor(random);
            Timeline::Main().AdvanceBy(0.1);
        }
        ASSERT_TRUE(Ads().IsRewardVideoLoaded()) << "round " << round;

        // A video, watched to its end on every other round; an interstitial closed at once.
        const bool watch = round % 2 == 0;
        int videoAnswers = 0, interstitialAnswers = 0;
        bool videoAnswer = false;
        Ads().ShowRewardVideo([&](bool r) { ++videoAnswers, videoAnswer = r; });
        auto* video = TopPopup<AdVideoPopup>();
        ASSERT_NE(video, nullptr);
        if (watch) Timeline::Main().AdvanceBy(3.0);
        BusyFor(random);  // the reward's notification may or may not be in before the close
        video->OnClickAdClose();
        Ads().ShowInterstitialAds(Placement::Back, [&](bool shown) { interstitialAnswers += shown; });
        if (auto* popup = TopPopup<AdInterstitialPopup>()) popup->OnClickAdClose();

        // Frames go on while the notifications arrive, at whatever moment they do.
        while ((videoAnswers == 0 || interstitialAnswers == 0) && std::chrono::steady_clock::now() < until) {
            BusyFor(random);
            Timeline::Main().AdvanceBy(0.1);
        }
        for (int frame = 0; frame < 3; ++frame) Timeline::Main().AdvanceBy(0.1);
        ASSERT_EQ(videoAnswers, 1) << "round " << round;
        ASSERT_EQ(videoAnswer, watch) << "round " << round;
        ASSERT_EQ(interstitialAnswers, 1) << "round " << round;
        (watch ? rewarded : notRewarded) += 1;
        closedInterstitials += interstitialAnswers;
        Settle();
    }
    EXPECT_EQ(rewarded, kRounds / 2);
    EXPECT_EQ(notRewarded, kRounds / 2);
    EXPECT_EQ(views, rewarded);
    EXPECT_EQ(closedInterstitials, kRounds);
}

}  // namespace
}  // namespace pomerel
