// The ads with the development ad network and its popups, headless: loads answer at once from the
// network's thread, the frequency rules read a clock the test sets.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "config/BuildSettings.h"
#include "data/GameData.h"
#include "foundation/Timeline.h"
#include "monetization/AdsManager.h"
#include "platform/LocalAdNetwork.h"
#include "screens/meta/AdInterstitialPopup.h"
#include "screens/meta/AdVideoPopup.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/LocalAdScreens.h"
#include "SettleAds.h"

namespace pomerel {

class AdsFixture : public testing::Test {
protected:
    void SetUp() override {
        GameData::Instance().SetLevel(8);
        Ads().now = [this] { return kStart + std::chrono::duration_cast<AdsManager::Clock::duration>(
                                                 std::chrono::duration<double>(seconds)); };
    }

    static AdsManager& Ads() { return AdsManager::Instance(); }

    // The ad units of the shipped build settings.
    static AdUnits ShippedUnits() {
        BuildSettings::Instance().Load(std::filesystem::path(POMEREL_RESOURCES) / "settings.json");
        return AdUnits::FromBuildSettings(BuildSettings::Instance());
    }

    void StartAds(LocalAdNetwork::Options options = Instant(), bool failLoads = false) {
        network = std::make_shared<LocalAdNetwork>(options);
        network->SetDisplay(std::make_shared<LocalAdScreens>());
        network->SetFailLoads(failLoads);
        Ads().Start(network, ShippedUnits());
        Settle();
    }

    static LocalAdNetwork::Options Instant() {
        LocalAdNetwork::Options options;
        options.loadSeconds = 0;
        options.videoSeconds = 3;
        return options;
    }

    // Lets everything the network has to say reach the poll.
    void Settle() {
        ASSERT_TRUE(test::SettleAds(*network, [] { Timeline::Main().AdvanceBy(0.1); }));
    }

    template <class T>
    static T* TopPopup() {
        const auto& popups = KelPopup::Popups();
        return popups.empty() ? nullptr : dynamic_cast<T*>(popups.back());
    }

    // Asks for an interstitial; a shown one is closed by the player.  Whether one was shown.
    bool Interstitial(Placement where) {
        std::optional<bool> answer;
        Ads().ShowInterstitialAds(where, [&](bool shown) { answer = shown; });
        if (answer) {
            EXPECT_FALSE(*answer) << "a shown interstitial answers only when it has closed";
            return false;
        }
        Timeline::Main().AdvanceBy(0.1);  // the blocking indicator's moment before a Game interstitial
        auto* popup = TopPopup<AdInterstitialPopup>();
        EXPECT_NE(popup, nullptr) << "no answer and no interstitial on screen";
        if (popup == nullptr) return false;
        popup->OnClickAdClose();
        Settle();
        EXPECT_EQ(answer, std::optional<bool>(true));
        return answer.value_or(false);
    }

    static inline const AdsManager::Clock::time_point kStart =
        AdsManager::Clock::time_point(std::chrono::hours(24 * 365 * 57));
    double seconds = 0;  // the clock of the frequency rules, from the manager's start
    std::shared_ptr<LocalAdNetwork> network;
};

}  // namespace pomerel
