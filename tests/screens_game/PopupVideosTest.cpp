// The videos the popups of a level offer, watched for real on the development ad network (loads
// answer at once from its thread, the video plays on the game's clock): watched to its end, each
// pays what it offers once; closed early, it pays nothing.  On the real settings file.
#include <filesystem>
#include <functional>

#include "GameSceneFixture.h"
#include "SettleAds.h"
#include "TempDir.h"
#include "board/Cell.h"
#include "board/SolidBlock.h"
#include "config/BuildSettings.h"
#include "config/ConfigManager.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/SettingsStore.h"
#include "monetization/AdsManager.h"
#include "platform/LocalAdNetwork.h"
#include "screens/game/NoMovesPopup.h"
#include "screens/game/StartPopup.h"
#include "screens/game/TreasureChestPopup.h"
#include "screens/game/WinPopup.h"
#include "screens/meta/LocalAdScreens.h"
#include "screens/meta/ShopPopup.h"

namespace pomerel::test {
namespace {

constexpr double kVideoSeconds = 2.0;

// What a video can pay, as the player's books show it: coins and the seven stocks (GameData), the
// moves won for the next play or handed back by the out-of-moves offer, and the power items on the
// board.
struct Holdings {
    int coins = 0, items = 0, moves = 0, boardItems = 0;
    bool operator==(const Holdings&) const = default;
};

Holdings operator-(const Holdings& a, const Holdings& b) {
    return {a.coins - b.coins, a.items - b.items, a.moves - b.moves, a.boardItems - b.boardItems};
}

void PrintTo(const Holdings& h, std::ostream* os) {
    *os << "{coins " << h.coins << ", items " << h.items << ", moves " << h.moves << ", board items "
        << h.boardItems << "}";
}

class PopupVideos : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SettingsStore::Install(SqliteSettingsStore::Open(dir / "settings.db"));
        GameData::Instance().AddDailyBonusTimeADay();
        GameData::Instance().SetLevel(11);
        ConfigManager::Instance().SHOP_SPECIAL_OFFER_RATE = 0;  // the coin shop's video, not the offer over it
        BuildSettings::Instance().Load(std::filesystem::path(POMEREL_RESOURCES) / "settings.json");
        LocalAdNetwork::Options options;
        options.loadSeconds = 0;
        options.videoSeconds = kVideoSeconds;
        network = std::make_shared<LocalAdNetwork>(options);
        network->SetDisplay(std::make_shared<LocalAdScreens>());
        AdsManager::Instance().Start(network, AdUnits::FromBuildSettings(BuildSettings::Instance()));
        Settle();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        SettingsStore::Install(nullptr);
    }

    // Lets the network's answers reach the game's poll, a few frames at a time.
    void Settle() {
        ASSERT_TRUE(SettleAds(*network, [this] { Frames(0.2); }));
    }

    GameScene& OpenLevel() {
        LevelManager::Instance().SetLevelData(OneColourLevel(5, 5000));
        LevelManager::Instance().CurrentLevel = 7;
        return Open();
    }
    // The popup over a fresh level screen.
    template <class T>
    T* Popup(const char* templateName) {
        return KelPopup::Create<T>(templateName, *OpenLevel().popupParent);
    }

    Holdings Now() {
        Holdings h;
        h.coins = data.Coin();
        for (int t = 1; t <= 7; ++t) h.items += data.ItemCount(static_cast<UserItemType>(t));
        h.moves = LevelManager::Instance().ExtraMove + offered;
        if (Board* board = GameBoard()) {
            for (auto& cell : board->cells) h.boardItems += cell.Block && cell.Block->IsItem();
        }
        return h;
    }

    GameData& data = GameData::Instance();
    TempDir dir;
    std::shared_ptr<LocalAdNetwork> network;
    int offered = 0;  // moves the out-of-moves offer handed back
};

TEST_F(PopupVideos, AVideoWatchedToItsEndPaysOnceAndOneClosedEarlyPaysNothing) {
    struct Case {
        const char* what;
        std::function<void()> open;  // puts the offer on top
        const char* button;
        std::function<Holdings()> pays;  // what the watched video adds, read once the offer is open
    };
    TreasureChestPopup* chest = nullptr;
    const Case cases[] = {
        {"the start popup's three moves", [&] { OpenLevel(); }, "btnExtraMoveAds", [] { return Holdings{0, 0, 3, 0}; }},
        {"the retry's free booster, which costs no stored piece",
         [&] {
             OpenLevel();
             dynamic_cast<StartPopup*>(KelPopup::Popups().back())->SetAsRetry();
         },
         "btnFreeBoost", [] { return Holdings{0, 0, 0, 1}; }},
        {"the level screen's free boost",
         [&] {
             OpenLevel();
             ASSERT_TRUE(Begin());
             Frames(1.0);
         },
         "btnFreeBoost", [] { return Holdings{0, 0, 0, 1}; }},
        {"the out-of-moves offer's three moves",
         [&] {
             ConfigManager::Instance().EXTRA_MOVE_REWARD_ENABLED = true;
             auto* offer = Popup<NoMovesPopup>("POPUP_NO_MOVES");
             offer->Init(7, {{MissionType::Block_1, 20}}, 0);
             offer->onClose = [&](int moves) { offered += moves; };
         },
         "btnExtraMoveAds", [] { return Holdings{0, 0, 3, 0}; }},
        {"the win popup's coins",
         [&] {
             Popup<WinPopup>("POPUP_COMPLETE")->Init(7, 12345, 2, 0);
             Frames(4.0);  // the score and stars count up before the buttons take taps
         },
         "btnRewardAds", [] { return Holdings{10, 0, 0, 0}; }},
        {"the chest's rewards doubled",
         [&] {
             chest = Popup<TreasureChestPopup>("POPUP_TREASURE_CHEST");
             chest->OnClickOpen();
             Frames(1.0);
         },
         "btnDouble",
         [&] {
             Holdings h;
             for (const auto& [type, amount] : chest->itemCount) (type == ChestItemType::Coin ? h.coins : h.items) += amount;
             return h;
         }},
        {"the coin shop's coins", [&] { Popup<ShopPopup>("POPUP_SHOP"); }, "btnRewardAds",
         [] { return Holdings{10, 0, 0, 0}; }},
    };
    for (const Case& c : cases) {
        for (const bool toTheEnd : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (toTheEnd ? ", watched to its end" : ", closed early"));
            // A fresh level screen for each: leaving through the fade drops the popups.
            while (KelPopup::GetPopupCount() > 0) KelPopup::Popups().back()->KelPopup::Close();
            offered = 0;
            LevelManager::Instance().ExtraMove = 0;
            c.open();
            Frames(0.5);
            const Holdings before = Now();
            const Holdings pays = toTheEnd ? c.pays() : Holdings{};
            ASSERT_TRUE(Tap(c.button));
            Frames(0.1);
            ASSERT_EQ(KelPopup::Popups().back()->TypeName(), "AdVideoPopup");
            Frames(toTheEnd ? kVideoSeconds + 0.2 : kVideoSeconds / 2);
            ASSERT_TRUE(Tap("btnAdClose"));
            Settle();
            Frames(3.0);  // a booster earned starts the level; the moves and coins fly in
            EXPECT_EQ(Now() - before, pays);
            // Asking again pays no more: the offer is gone, or a second video is a second offer.
            Frames(1.0);
            EXPECT_EQ(Now() - before, pays);
        }
    }
}

}  // namespace
}  // namespace pomerel::test
