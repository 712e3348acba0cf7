// The popups of a level headless, on the real settings file: their buttons pressed by name, what
// they give and take (GameData before and after), what they close with, and the back key.  With no
// ad network and no store here, every video and purchase is the failing one; the videos watched to
// their end are in PopupVideosTest, the purchases that go through in the store's PopupPurchasesTest.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "GameSceneFixture.h"
#include "TempDir.h"
#include "board/Cell.h"
#include "board/SolidBlock.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "device/KelNative.h"
#include "engine/Image.h"
#include "foundation/Random.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"
#include "screens/game/ActionItemButton.h"
#include "screens/game/BoostItemButton.h"
#include "screens/game/ItemShopPopup.h"
#include "screens/game/NoMovesPopup.h"
#include "screens/game/ShowTimePopup.h"
#include "screens/game/StartPopup.h"
#include "screens/game/TreasureChestPopup.h"
#include "screens/game/TutorialPopup.h"
#include "screens/game/WinPopup.h"
#include "screens/meta/ExitPopup.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/ShopPopup.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel::test {
namespace {

// Names what the player sees: the uppermost popup, or, with none open, whatever the automation's
// TopName hook reports, which is how the tests below can expect a scene such as Game, Stage or
// Title. The result is empty when no hook is set.
std::string Top() {
    if (KelPopup::GetPopupCount() > 0) return KelPopup::Popups().back()->TypeName();
    auto& top = AutomationRunner::TopName();
    return top ? top() : std::string();
}

// Gives each test a settings database in its own folder, and helpers to open a level and look at
// the popup on top. Most tests press buttons by name, let some game time pass with Frames, then
// compare the stored data and the top name.
class Popups : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SettingsStore::Install(SqliteSettingsStore::Open(dir / "settings.db"));
        GameData::Instance().AddDailyBonusTimeADay();  // today's bonus taken: leaving shows the title
        // The coin shop opens alone here; the special offer over it has its own test below.
        ConfigManager::Instance().SHOP_SPECIAL_OFFER_RATE = 0;
    }
    void TearDown() override {
        // The base class tears down first, while the store is still installed, and the store is
        // taken out before the member dir is destroyed.
        GameSceneTest::TearDown();
        SettingsStore::Install(nullptr);
    }
    // The level's data and number go into LevelManager before Open, as the screen is built from
    // them. OneColourLevel's first argument is the number of moves; a second of 10 is won by a
    // single tap in the tests below, while 5000 is not.
    GameScene& OpenOn(LevelModel level) {
        LevelManager::Instance().SetLevelData(level);
        LevelManager::Instance().CurrentLevel = level.id;
        return Open();
    }
    template <class T>
    T* TopAs() {
        // Null both when no popup is open and when the one on top is of another type, so callers
        // check the result before using it.
        return KelPopup::GetPopupCount() > 0 ? dynamic_cast<T*>(KelPopup::Popups().back()) : nullptr;
    }
    GameData& data = GameData::Instance();
    TempDir dir;
};

// One shop is used for both halves of a case: first it refuses for want of a coin, then, still
// open under the coin shop, it sells. The start popup stays below throughout, which is why it is
// on top again after the sale.
TEST_F(Popups, TheItemShopsSellOneOrThreeForTheirPricesAndSendThePoorToTheCoinShop) {
    struct Case {
        UserItemType type;
        const char* button;
        int pieces, price;
    };
    const Case cases[] = {
        {UserItemType::Hammer, "btnBuy1", 1, 100},       {UserItemType::Hammer, "btnBuy3", 3, 200},
        {UserItemType::Horizontal, "btnBuy1", 1, 200},   {UserItemType::Vertical, "btnBuy3", 3, 400},
        {UserItemType::Shuffle, "btnBuy1", 1, 50},       {UserItemType::BoostRocket, "btnBuy3", 3, 100},
        {UserItemType::BoostBomb, "btnBuy1", 1, 100},    {UserItemType::BoostRainbow, "btnBuy3", 3, 300},
    };
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemShopPopup::TemplateOf(c.type) + std::string(" ") + c.button);
        EXPECT_EQ(ItemShopPopup::PriceOf(c.type, c.pieces), c.price);
        // One coin short: the coin shop opens above and nothing changes.
        data.SetCoin(c.price - 1);
        data.SetItemCount(c.type, 0);
        auto* shop = KelPopup::Create<ItemShopPopup>(ItemShopPopup::TemplateOf(c.type), *scene.popupParent);
        ASSERT_NE(shop, nullptr);
        int bought = 0;
        // Counts over the refused and the paid attempt together, so the 1 expected at the end also
        // shows that the refusal did not report a purchase.
        shop->onBuy = [&] { ++bought; };
        Frames(0.5);
        ASSERT_TRUE(Tap(c.button));
        Frames(0.5);
        EXPECT_EQ(Top(), "ShopPopup");
        EXPECT_EQ(data.Coin(), c.price - 1);
        EXPECT_EQ(data.ItemCount(c.type), 0);
        ASSERT_TRUE(Tap("btnClose"));
        Frames(0.5);
        // Exactly the price: the pieces come, the coins go to 0, and the shop closes.
        data.SetCoin(c.price);
        ASSERT_TRUE(Tap(c.button));
        Frames(0.5);
        EXPECT_EQ(data.Coin(), 0);
        EXPECT_EQ(data.ItemCount(c.type), c.pieces);
        EXPECT_EQ(bought, 1);
        EXPECT_EQ(Top(), "StartPopup");
    }
    // The back key closes a shop without buying.
    data.SetCoin(1000);
    KelPopup::Create<ItemShopPopup>("POPUP_SHOP_ACTIOM_ITEM_HAMMER", *scene.popupParent);
    SceneDirector::Instance().BackKey();
    Frames(0.5);
    EXPECT_EQ(Top(), "StartPopup");
    EXPECT_EQ(data.Coin(), 1000);
}

// Follows one rocket from the shop to the board: 200 coins less 50 leave 150, and the stock goes
// to 1. Choosing it does not spend it; the stock is back at 0 only once the level has started.
TEST_F(Popups, ABoosterWithNoneLeftIsBoughtThenChosenAndTheBoardTakesIt) {
    data.SetItemRocket(0);
    data.SetCoin(200);
    OpenOn(OneColourLevel(5, 500));
    auto* start = TopAs<StartPopup>();
    ASSERT_NE(start, nullptr);
    BoostItemButton* rocket = start->itemButtons[0];
    EXPECT_TRUE(rocket->objPlus->active);
    ASSERT_TRUE(Tap("BoostItemButton_BoostRocket"));
    Frames(0.5);
    ASSERT_EQ(Top(), "ItemShopPopup");
    ASSERT_TRUE(Tap("btnBuy1"));
    Frames(0.5);
    EXPECT_EQ(data.Coin(), 150);
    EXPECT_EQ(data.ItemRocket(), 1);
    // Bought, not chosen: a second tap chooses it.
    EXPECT_EQ(rocket->State(), ItemButtonState::Inactive);
    EXPECT_FALSE(rocket->objPlus->active);
    ASSERT_TRUE(Tap("BoostItemButton_BoostRocket"));
    EXPECT_EQ(rocket->State(), ItemButtonState::Active);
    EXPECT_TRUE(rocket->objCheckMark->active);
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_NE(GameBoard(), nullptr);
    EXPECT_EQ(data.ItemRocket(), 0) << "the rocket was placed on the board";
    // Either direction counts, because the placed rocket may be a RocketH or a RocketV.
    int rockets = 0;
    for (auto& cell : GameBoard()->cells)
        if (cell.Block && (cell.Block->itemType == ItemType::RocketH || cell.Block->itemType == ItemType::RocketV))
            ++rockets;
    EXPECT_EQ(rockets, 1);
}

// A failed video must leave ExtraMove at 0 and the offer in place for another attempt. The replay
// button stays hidden since this is the first form of the popup, not the retry form.
TEST_F(Popups, TheStartPopupsVideoThatFailsGivesNothingAndItsCloseLeavesForTheMap) {
    OpenOn(OneColourLevel(5, 500));
    auto* start = TopAs<StartPopup>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(Tap("btnExtraMoveAds"));
    Frames(0.5);
    EXPECT_EQ(LevelManager::Instance().ExtraMove, 0);
    EXPECT_TRUE(start->extraMove->active) << "the offer stays";
    EXPECT_EQ(start->btnReplay->active, false);
    // The back key: an interstitial (none today), then the map.
    SceneDirector::Instance().BackKey();
    Frames(3.0);
    EXPECT_EQ(Top(), "Stage");
    EXPECT_TRUE(logs.empty()) << "leaving before playing logs no play";
}

// Covers two moments when a popup is already on its way out or still counting, and a second
// request could act twice. The level is won with one tap, so a single play must be logged however
// often the key is pressed.
TEST_F(Popups, TheBackKeyWhileThePopupsCloseOrCountChangesNothing) {
    OpenOn(OneColourLevel(3, 10));
    // Play pressed, then the back key while the start popup closes: the level starts, nobody leaves.
    ASSERT_TRUE(Tap("btnStart"));
    Frames(0.1);
    SceneDirector::Instance().BackKey();
    Frames(2.5);
    ASSERT_NE(GameBoard(), nullptr);
    EXPECT_EQ(Top(), "Game");
    auto* scene = dynamic_cast<GameScene*>(SceneDirector::Instance().CurrentScene());
    ASSERT_TRUE(scene->boardView->TapCell(4, 4));
    // Waits frame by frame, up to 1800 of them, since the time until the win popup depends on how
    // the board plays out.
    for (int i = 0; i < 60 * 30 && Top() != "WinPopup"; ++i) Frame();
    // The back key twice while the win popup counts: it leaves for the map, once.
    ASSERT_EQ(Top(), "WinPopup");
    SceneDirector::Instance().BackKey();
    SceneDirector::Instance().BackKey();
    Frames(3.0);
    EXPECT_EQ(Top(), "Stage");
    EXPECT_EQ(logs.size(), 1u);
}

// The moves are handed over in steps: LevelManager holds the 3, the board starts with its own 5,
// and the total becomes 8 when the flying +3 lands. LevelManager must then be back at 0, or the
// next level would receive the moves again.
TEST_F(Popups, ThreeMovesWonBeforeTheBoardIsBuiltReachItAfterTheRebuild) {
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    // What a watched video on the start popup leaves behind (PopupVideosTest watches it).
    LevelManager::Instance().ExtraMove = 3;
    ASSERT_TRUE(Tap("btnStart"));
    Frames(0.8);
    ASSERT_NE(GameBoard(), nullptr);
    EXPECT_EQ(GameBoard()->MoveLeft(), 5) << "the +3 is still flying";
    Frames(2.5);
    EXPECT_EQ(GameBoard()->MoveLeft(), 8);
    EXPECT_EQ(GameBoard()->Play().ExtraMove, 3);
    EXPECT_EQ(scene.txtMoveCount->Text(), "8");
    EXPECT_EQ(LevelManager::Instance().ExtraMove, 0);
}

// Unlike a booster, which needs a second tap after buying, the hammer becomes the board's active
// item straight from the purchase. Arming does not use it up: the stock and the button's text both
// still say 1.
TEST_F(Popups, AnActionItemBoughtInItsShopIsArmedAtOnce) {
    data.SetItemHammer(0);
    data.SetCoin(100);
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_TRUE(Tap("btnItemHammer"));
    Frames(0.5);
    ASSERT_EQ(Top(), "ItemShopPopup");
    ASSERT_TRUE(Tap("btnBuy1"));
    Frames(0.5);
    EXPECT_EQ(data.Coin(), 0);
    EXPECT_EQ(data.ItemHammer(), 1);
    EXPECT_EQ(GameBoard()->ActiveActionItem, UserItemType::Hammer);
    EXPECT_EQ(Top(), "ActionItemPopup");
    EXPECT_EQ(scene.actionItemButtons[0]->txtValue->Text(), "1");
    SceneDirector::Instance().BackKey();
    EXPECT_EQ(Top(), "ActionItemPopup") << "the hint ignores the back key";
}

TEST_F(Popups, TheFreeBoostsVideoThatFailsGivesNothingAndItsReturnDoesNotPause) {
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_TRUE(scene.btnFreeBoost->active);
    // The board's items are counted before and after and compared, so the check does not depend on
    // how many the board has to begin with.
    int items = 0;
    for (auto& cell : GameBoard()->cells) items += cell.Block && cell.Block->IsItem();
    ASSERT_TRUE(Tap("btnFreeBoost"));
    Frames(0.5);
    int after = 0;
    for (auto& cell : GameBoard()->cells) after += cell.Block && cell.Block->IsItem();
    EXPECT_EQ(after, items);
    EXPECT_TRUE(scene.btnFreeBoost->active) << "still on offer";
    // The video took the focus; coming back from it opens no pause popup.
    SceneDirector::Instance().SetApplicationPaused(true);
    SceneDirector::Instance().SetApplicationPaused(false);
    Frames(0.2);
    EXPECT_EQ(Top(), "Game");
}

// The three cases are an offer that ended 13 hours ago, past the twelve and so restarted; one that
// ended an hour ago, still hidden; and a negative age, meaning it ends in an hour and is still
// running.
TEST_F(Popups, TheSpecialOfferCountdownRestartsTwelveHoursAfterItEnded) {
    struct Case {
        std::chrono::hours endedAgo;
        bool shown;
    };
    for (const Case c : {Case{std::chrono::hours(13), true}, Case{std::chrono::hours(1), false},
                         Case{std::chrono::hours(-1), true}}) {
        SCOPED_TRACE(c.endedAgo.count());
        const auto now = GameData::Clock::now();
        // Set before the popup is created, because the popup decides then whether to show the
        // offer and whether to restart its time.
        data.specialOfferTime = now - c.endedAgo;
        Node parent;
        auto* start = KelPopup::Create<StartPopup>("POPUP_START", parent);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->specialOffer->active, c.shown);
        if (c.endedAgo.count() > 12) {
            // A restarted offer runs two hours from the popup's own reading of the clock, slightly
            // later than now. Asking for more than 119 minutes checks that without needing the
            // exact instant.
            EXPECT_GT(data.specialOfferTime, now + std::chrono::minutes(119));
            EXPECT_EQ(start->txtOfferTime->Text(), "2:00.00");
            Frames(3.1);
            EXPECT_EQ(start->txtOfferTime->Text(), "1:59.57") << "a second less every second";
        }
        // The qualified name calls the base class's Close directly, past any override. The popup
        // is closed and given a few frames before parent, which it hangs on, goes out of scope at
        // the end of the round.
        start->KelPopup::Close();
        Frames(0.1);
    }
}

// The coins are chosen to buy once and fail the second time: 120 less 50 leaves 70, and the next
// five moves cost 75. The level has one move and a goal far out of reach, so the first tap already
// brings up the offer.
TEST_F(Popups, OutOfMovesSellsFiveMovesForCoinsEachDearerAndGivingUpGoesToTheRetry) {
    data.SetCoin(120);
    GameScene& scene = OpenOn(OneColourLevel(1, 5000));
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_TRUE(scene.boardView->TapCell(4, 4));
    Frames(6.0);
    auto* offer = TopAs<NoMovesPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->price, 50);
    EXPECT_FALSE(offer->rewardExtraMove->active) << "the video offer is off by default";
    ASSERT_TRUE(Tap("btnExtraMoveCoin"));
    Frames(3.0);
    EXPECT_EQ(data.Coin(), 70);
    ASSERT_NE(GameBoard(), nullptr);
    EXPECT_EQ(GameBoard()->MoveLeft(), 5);
    EXPECT_TRUE(GameBoard()->IsTouchable);
    EXPECT_EQ(scene.txtMoveCount->Text(), "5");
    for (int move = 0; move < 5; ++move) {
        ASSERT_TRUE(scene.boardView->TapCell(4, 4));
        Frames(3.0);
    }
    // The offer may be open already or still on its way after the last move, so this polls for up
    // to 600 frames and stops as soon as it appears.
    for (int i = 0; i < 60 * 10 && !TopAs<NoMovesPopup>(); ++i) Frame();
    offer = TopAs<NoMovesPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->price, 75) << "five moves granted make the next five dearer";
    // Too few coins: the coin shop, and the offer stays.
    ASSERT_TRUE(Tap("btnExtraMoveCoin"));
    Frames(0.5);
    EXPECT_EQ(Top(), "ShopPopup");
    EXPECT_EQ(data.Coin(), 70);
    ASSERT_TRUE(Tap("btnClose"));
    Frames(0.5);
    EXPECT_EQ(Top(), "NoMovesPopup");
    // Running out of moves is not yet a loss while the offer stands; the play is logged only when
    // the player gives up.
    EXPECT_TRUE(logs.empty());
    // The back key gives up: the loss is logged and the retry form of the start popup opens.
    SceneDirector::Instance().BackKey();
    Frames(1.0);
    auto* retry = TopAs<StartPopup>();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->btnReplay->active);
    EXPECT_TRUE(retry->btnFreeBoost->active);
    EXPECT_FALSE(retry->btnStart->active);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_FALSE(logs[0].isWin);
    EXPECT_EQ(data.Coin(), 70);
    // The prices seen in this test fit 50 plus 5 for each move already granted: 0 gives 50, 5
    // gives 75 and 8 gives 90.
    EXPECT_EQ(NoMovesPopup::PriceOf(8), 90);
}

// The cases sit on both sides of each limit: levels 5 and 6 for the button, 4 and 5 earlier skips
// for the hint.
TEST_F(Popups, ShowTimeCanBeSkippedFromLevelSixOnceAndItsHintGoesAfterFiveSkips) {
    struct Case {
        int level, skipsBefore;
        bool button, hint;
    };
    for (const Case c : {Case{5, 0, false, true}, Case{6, 0, true, true}, Case{9, 4, true, true},
                         Case{9, 5, true, false}}) {
        // Puts both values in one number for the failure message: level 9 with 4 skips shows as
        // 94.
        SCOPED_TRACE(c.level * 10 + c.skipsBefore);
        SettingsStore::Current().SetInt("SHOW_TIME_SKIP_COUNT", c.skipsBefore);
        Node parent;
        auto* popup = KelPopup::Create<ShowTimePopup>("POPUP_GAME_SHOW_TIME", parent);
        popup->Init(c.level);
        EXPECT_EQ(popup->btnSkip->active, c.button);
        EXPECT_EQ(popup->txtSkip->active, c.hint);
        int skips = 0;
        popup->onSkip = [&] { ++skips; };
        KelPopup::BackButtonPressed();
        EXPECT_FALSE(popup->IsClosed()) << "the back key does nothing";
        // Called directly, so it also runs for level 5, where the button is hidden. The second
        // call must change nothing: onSkip fires once and the stored count rises by one, not two.
        popup->OnClickSkip();
        popup->OnClickSkip();
        EXPECT_EQ(skips, 1);
        EXPECT_EQ(SettingsStore::Current().GetInt("SHOW_TIME_SKIP_COUNT", 0), c.skipsBefore + 1);
        popup->Close();
    }
}

// The popup's own star count runs up to the stored one, so the two are compared only after 3 s.
// The level opened is number 7, and three presses on the way out must lead to 8, not further.
TEST_F(Popups, AWinCountsTheChestUpAndNextLevelTwiceChangesTheSceneOnce) {
    OpenOn(OneColourLevel(3, 10));
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    auto* scene = dynamic_cast<GameScene*>(SceneDirector::Instance().CurrentScene());
    ASSERT_TRUE(scene->boardView->TapCell(4, 4));
    for (int i = 0; i < 60 * 30 && Top() != "WinPopup"; ++i) Frame();
    auto* win = TopAs<WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->isChestFull);
    Frames(3.0);
    EXPECT_EQ(win->displayStarCount, data.ChestStarCount());
    EXPECT_EQ(win->txtChestCount->Text(), std::to_string(data.ChestStarCount()) + "/30");
    EXPECT_GT(data.ChestStarCount(), 0);
    ASSERT_TRUE(Tap("btnContinue"));
    // Not asserted, unlike the first press: whether these still find a button does not matter,
    // only that they have no effect.
    Tap("btnRestart");
    Tap("btnContinue");
    EXPECT_EQ(LevelManager::Instance().CurrentLevel, 8);
    Frames(3.0);
    EXPECT_EQ(Top(), "StartPopup") << "a fresh level screen for level 8";
    auto* start = TopAs<StartPopup>();
    EXPECT_EQ(start->txtLevel->Text(), "Level.8");
}

// The win popup is created by hand for level 2000, the last, while LevelManager still holds the 7
// set by OpenOn. An attempt to move on to a next level would show as a change of that 7.
TEST_F(Popups, AfterTheLastLevelTheMapButtonLeadsToTheLevelEndAndItsOkToTheMap) {
    data.SetLevel(2001);
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    auto* win = KelPopup::Create<WinPopup>("POPUP_COMPLETE", *scene.popupParent);
    ASSERT_NE(win, nullptr);
    win->Init(2000, 100, 1, 0);
    Frames(2.0);
    // Next level on the last level is the map button.
    ASSERT_TRUE(Tap("btnContinue"));
    Frames(1.0);
    EXPECT_EQ(Top(), "LevelEndPopup");
    EXPECT_EQ(LevelManager::Instance().CurrentLevel, 7) << "no level after the last";
    SceneDirector::Instance().BackKey();
    Frames(3.0);
    EXPECT_EQ(Top(), "Stage");
}

// The rewards are stored as soon as the popup is created, before it is opened or claimed. That is
// why the coins and stocks are read before Create, and why the back key must not close it.
TEST_F(Popups, AFullChestIsCreditedWhenMadeCannotBeDismissedAndItsVideoThatFailsDoublesNothing) {
    Node parent;
    const int coins = data.Coin();
    int items = 0;
    for (int t = 1; t <= 7; ++t) items += data.ItemCount(static_cast<UserItemType>(t));
    auto* chest = KelPopup::Create<TreasureChestPopup>("POPUP_TREASURE_CHEST", parent);
    ASSERT_NE(chest, nullptr);
    int credited = 0;
    for (const auto& [type, amount] : chest->itemCount) credited += amount;
    int itemsAfter = 0;
    for (int t = 1; t <= 7; ++t) itemsAfter += data.ItemCount(static_cast<UserItemType>(t));
    // Coins and pieces are added into one sum, matching credited, which also adds the amounts of
    // both kinds.
    EXPECT_EQ(data.Coin() - coins + itemsAfter - items, credited) << "both rewards are credited at once";
    KelPopup::BackButtonPressed();
    EXPECT_FALSE(chest->IsClosed());
    bool closed = false;
    chest->onClose = [&] { closed = true; };
    chest->OnClickOpen();
    Frames(1.0);
    EXPECT_TRUE(chest->btnDouble->active);
    const int before = data.Coin();
    chest->OnClickRewardAds();
    Frames(0.5);
    EXPECT_EQ(data.Coin(), before);
    // The failed video must hand the popup back in a usable state: since the back key does not
    // close it, claiming is the way out that is tested here.
    EXPECT_TRUE(chest->btnClaim->interactable) << "after a failed video the chest can still be claimed";
    chest->OnClickClaim();
    Frames(1.5);
    EXPECT_TRUE(closed);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0) << "the claim closed it";
}

// Each switch is pressed twice, so the test sees both directions and leaves the setting as it
// found it. Restart and quit are both tried in the middle of a play, and neither may add to the
// logs.
TEST_F(Popups, PauseTurnsTheStoredSwitchesAndRestartOrQuitLogsNoPlay) {
    struct Switch {
        const char* button;
        // A pointer to the GameData getter, so one loop can read a different setting for each
        // button.
        bool (GameData::*read)() const;
    };
    OpenOn(OneColourLevel(5, 500));
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnPause") == false) << "the pause popup covers its button";
    Frames(0.5);
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
    for (const Switch s : {Switch{"btnBGM", &GameData::IsMusicOn}, Switch{"btnSFX", &GameData::IsSoundFxOn},
                           Switch{"btnVibe", &GameData::IsVibrationOn}}) {
        SCOPED_TRACE(s.button);
        const bool before = (data.*s.read)();
        ASSERT_TRUE(Tap(s.button));
        EXPECT_EQ((data.*s.read)(), !before);
        ASSERT_TRUE(Tap(s.button));
        EXPECT_EQ((data.*s.read)(), before);
    }
    SceneDirector::Instance().BackKey();
    Frames(0.2);
    EXPECT_EQ(Top(), "Game");
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnRestart"));
    Frames(3.0);
    EXPECT_EQ(Top(), "StartPopup") << "the level again, on a fresh screen";
    EXPECT_TRUE(logs.empty());
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnQuit"));
    Frames(3.0);
    EXPECT_EQ(Top(), "Stage");
    EXPECT_TRUE(logs.empty());
}

// The remote shop order moves the products it names to the end; a name this build does not sell is
// logged and passed over, and every product is still on sale.
TEST_F(Popups, TheShopOrderPassesOverAnUnknownProduct) {
    ConfigManager::Instance().SHOP_LIST = {"IAP_NO_SUCH_THING", "IAP_COIN_80"};
    // In place before the popup is created, because the unknown name is logged while the shop
    // builds its list.
    LogCapture log;
    Node parent;
    auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
    EXPECT_EQ(log.Count("SHOP_LIST names an unknown product : IAP_NO_SUCH_THING"), 1);
    const auto& panels = shop->list->Children();
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels.back()->name, "rtCoin80");
    EXPECT_NE(shop->list->Find("btnCoin2"), nullptr);
    // ConfigManager is a single shared instance, so the order is emptied again and not left behind
    // for later shops.
    ConfigManager::Instance().SHOP_LIST.clear();
    shop->OnClickClose();
    Frames(1.0);
}

TEST_F(Popups, APurchaseThatFailsLeavesEachSellingPopupAsItWas) {
    Node parent;
    const int coins = data.Coin();
    auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
    // Starts as true so that the false expected below can only have come from the onClose call.
    bool bought = true;
    shop->onClose = [&](bool b) { bought = b; };
    shop->Buy("Coin80");
    // Checked without any frames in between: with no store the purchase fails at once, and the
    // popup must already be free for another attempt.
    EXPECT_FALSE(shop->isInProgress);
    EXPECT_FALSE(shop->isBuy);
    EXPECT_FALSE(shop->IsClosed());
    shop->OnClickRewardAds();
    EXPECT_EQ(data.Coin(), coins) << "a video that failed pays nothing";
    shop->OnClickClose();
    EXPECT_FALSE(bought);
    auto* offer = KelPopup::Create<SpecialOfferPopup>("POPUP_SPECIAL_OFFER", parent);
    offer->OnClickBuy();
    EXPECT_FALSE(offer->isBuy);
    EXPECT_TRUE(offer->btnBuy->active && offer->btnClose->active);
    EXPECT_EQ(data.Coin(), coins);
    offer->OnClickClose();
    Frames(1.0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
}

// Predicts each opening with a second generator of the same seed. One number is drawn per opening
// and compared with the rate: at 30, a draw of 29 opens the offer and a draw of 30 does not. An
// extra draw while the shop opens would put the two sequences out of step and fail the test.
TEST_F(Popups, TheSpecialOfferOpensOverTheShopAtTheRatesDrawsOnlyWhileItRuns) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        int rate;
        std::chrono::seconds left;  // of the offer when the shop opens
    };
    const Case cases[] = {
        {"never at 0 %", 0, 2h},
        {"at the draws below 30 of a hundred", 30, 2h},
        {"always at 100 %", 100, 2h},
        {"not once it has ended", 100, 0s},
        {"not for an offer that ended long ago", 100, -13h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigManager::Instance().SHOP_SPECIAL_OFFER_RATE = c.rate;
        // With 0 s left the offer has ended by the time the shop looks at the clock, so this case
        // covers the very end of the offer.
        data.specialOfferTime = GameData::Clock::now() + c.left;
        // The same draws as the game's source makes from here on.
        Random::Main().Seed(7);
        Random draws(7);
        int offers = 0;
        for (int i = 0; i < 20; ++i) {
            // The time is tested first, so no number is drawn for an offer that has ended.
            const bool expected = c.left > 0s && draws.Range(0, 100) < c.rate;
            Node parent;
            auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(Top(), expected ? "SpecialOfferPopup" : "ShopPopup") << "opening " << i;
            offers += expected;
            while (KelPopup::GetPopupCount() > 0) KelPopup::Popups().back()->KelPopup::Close();
        }
        // Makes sure that the twenty draws fell on both sides of the rate; if they had all gone
        // one way, this case would show no more than the ones at 0 or 100.
        if (c.rate == 30) {
            EXPECT_TRUE(offers > 0 && offers < 20) << "the draws gave both";
        }
    }
}

TEST_F(Popups, TheExitPopupsBackKeyClosesItAndNeverQuits) {
    Node parent;
    KelPopup::Create<ExitPopup>("POPUP_EXIT", parent);
    KelPopup::BackButtonPressed();
    // The popup takes some time to close, so the count is read a second later.
    Frames(1.0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    EXPECT_FALSE(SceneDirector::Instance().QuitRequested());
}

TEST_F(Popups, TheExitPopupsGameCardAndTheLevelEndsGamesOpenTheirStorePages) {
    // A recorder in the desktop opener's place writes down each address it is given.
    const auto recorder = dir / "opener.sh";
    const auto opened = dir / "opened";
    // The script appends its first argument as a line to the opened file. It is run as a program,
    // so it also needs the execute permission set next.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << opened.string() << "\"\n";
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    KelNative::Instance().opener = recorder.string();
    struct Case {
        const char* popup;
        const char* button;
        const char* page;
    };
    const Case cases[] = {
        {"POPUP_EXIT", "CrossInterstitialElement", "https://store.korvanta.example/pomerel-garden"},
        {"POPUP_LEVEL_END", "btnGame1", "https://store.korvanta.example/pomerel-garden"},
        {"POPUP_LEVEL_END", "btnGame2", "https://store.korvanta.example/pomerel-sea"},
    };
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.button);
        // Removes the address left by the previous case, which would otherwise be read as this
        // one's.
        std::filesystem::remove(opened);
        auto* popup = KelPopup::Create<KelPopup>(c.popup, *scene.popupParent);
        ASSERT_NE(popup, nullptr);
        Frames(0.5);
        ASSERT_TRUE(Tap(c.button));
        std::string line;
        // The opener runs as a separate process, so this waits in real time, not game frames: 500
        // rounds of 10 ms, at most about 5 s. The file is opened afresh each round, and line stays
        // empty until something has been written.
        for (int i = 0; i < 500 && line.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream(opened) >> line;
        }
        EXPECT_EQ(line, c.page);
        EXPECT_EQ(Top(), popup->TypeName()) << "the popup stays";
        popup->KelPopup::Close();
        Frames(0.1);
    }
}

// The board draws the tractor's wheels as parts of their own; its page's picture has them too, on the
// body as wide as the picture.
TEST_F(Popups, TheTractorsPageShowsItsWheelsOnItsBody) {
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    auto* popup = KelPopup::Create<KelPopup>("TUTORIAL_1401", *scene.popupParent);
    ASSERT_NE(popup, nullptr);
    auto* picture = dynamic_cast<Image*>(popup->Find("Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, "game/tractor_1_0");
    Node* parts = picture->Find("Parts");
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->Children().size(), 2u);
    for (const auto& child : parts->Children()) {
        auto* wheel = dynamic_cast<Image*>(child.get());
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->sprite, "game/tractor_wheel");
        EXPECT_TRUE(wheel->active);
        // Under the body, and inside the picture once scaled to it.
        EXPECT_LT(wheel->position.y, 0);
        // The wheel's offset and half its width, both scaled, must not pass the picture's edge.
        // For example, at scale 2 a wheel 30 wide at x 40 reaches 80 + 30 = 110, which fits a
        // picture 264 wide with its edge at 132.
        EXPECT_LE(std::abs(wheel->position.x * parts->scale.x) + wheel->size.x * parts->scale.x / 2,
                  picture->size.x / 2);
    }
    EXPECT_NEAR(parts->scale.x, picture->size.x / 132.f, 1e-3);
    popup->Close();
    Frames(0.1);
}

// Draws each popup in both languages and checks the smallest text the renderer was given. The
// popups are made from their template names alone, as the base type, so a new template needs only
// its name in the list.
TEST_F(Popups, EveryPopupsTextIsDrawnAtAReadableSize) {
    GameScene& scene = OpenOn(OneColourLevel(5, 500));
    // German's longer words must fit as well as English's.
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        ASSERT_FALSE(UseLanguage(POMEREL_LOCALE_DIR, language).empty());
        for (const char* name :
             {"POPUP_START", "POPUP_BOOST_ITEM_BOMB", "POPUP_SHOP_ACTIOM_ITEM_SHUFFLE", "POPUP_NO_MOVES",
              "POPUP_GAME_SHOW_TIME", "POPUP_COMPLETE", "POPUP_TREASURE_CHEST", "POPUP_PAUSE", "POPUP_LEVEL_END",
              "TUTORIAL_1", "TUTORIAL_1_2", "TUTORIAL_901", "POPUP_ACTIOM_ITEM_VERTICAL", "POPUP_SHOP",
              "POPUP_SPECIAL_OFFER", "POPUP_REMOVE_ADS", "POPUP_SHOP_SUCCESS", "POPUP_SETTING", "POPUP_REVIEW",
              "POPUP_EXIT"}) {
            SCOPED_TRACE(name);
            auto* popup = KelPopup::Create<KelPopup>(name, *scene.popupParent);
            ASSERT_NE(popup, nullptr);
            // These two need their numbers before they are drawn, so that their labels hold real
            // text to measure.
            if (auto* offer = dynamic_cast<NoMovesPopup*>(popup)) offer->Init(7, {{MissionType::Block_1, 20}}, 0);
            if (auto* win = dynamic_cast<WinPopup*>(popup)) win->Init(7, 12345, 2, 1);
            Frames(1.0);
            // Cleared just before drawing, so that earlier popups do not count towards the
            // smallest size.
            renderer.Clear();
            SceneDirector::Instance().Draw(renderer);
            // Shrunk to fit, a label never goes below the shop's small print.
            EXPECT_GE(renderer.smallestText, 22.f);
            popup->Close();
            Frames(0.1);
        }
    }
    // The catalogue is shared by the whole program, so the German texts are taken out again before
    // other tests compare labels.
    UseCatalogue({});
}

#ifdef POMEREL_SIM
TEST(TutorialPages, EveryFamilyTheGeneratorBringsInHasItsPageOnItsTutorialLevel) {
    // The generator places each family alone on its tutorial level; the game must have a page there,
    // and no page on a level that introduces nothing.
    std::vector<int> families;
    FILE* sim = popen(POMEREL_SIM " families", "r");
    ASSERT_NE(sim, nullptr);
    char line[256];
    while (std::fgets(line, sizeof line, sim)) families.push_back(std::atoi(line));
    // The program must also have ended without an error, as a list cut short could otherwise be
    // taken for the full one.
    ASSERT_EQ(pclose(sim), 0);
    // Guards against an empty or tiny list. The comparison after it is exact, so order and
    // duplicates count as well as the numbers.
    ASSERT_GT(families.size(), 40u);
    EXPECT_EQ(TutorialPopup::Levels(), families);
}
#endif

// Plays the real first level, so the groups are not known beforehand and each move is looked up on
// the board. The free boost must stay hidden until the second page is gone as well.
TEST_F(Popups, LevelOnesTwoTutorialPagesGoWithTheFirstMovesAndThenTheFreeBoostIsOffered) {
    GameScene& scene = Open();  // level 1, the stored level of a new player
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_EQ(Top(), "TutorialPopup");
    EXPECT_FALSE(scene.btnFreeBoost->active);
    // A move closes the page (levels 1 to 5), and level 1's second page follows.
    auto title = [&] { return static_cast<Label*>(TopAs<KelPopup>()->Find("Title"))->Text(); };
    EXPECT_EQ(title(), "Clear blocks");
    // Taps the first plain group of two or more that starts in rows 0 to 3, and returns false if
    // there is none, which fails the assertion around it.
    auto move = [&] {
        for (auto& group : GameBoard()->cellGroups) {
            // The lower half of the board: the page covers the top.
            if (group.size() >= 2 && group[0]->Block && !group[0]->Block->IsItem() && group[0]->IndexY < 4)
                return scene.boardView->TapCell(group[0]->IndexX, group[0]->IndexY);
        }
        return false;
    };
    ASSERT_TRUE(move());
    Frames(1.5);
    // The first move really was played and not swallowed by the page: the level's 20 moves are
    // down to 19.
    ASSERT_EQ(GameBoard()->MoveLeft(), 19);
    ASSERT_EQ(Top(), "TutorialPopup");
    EXPECT_EQ(title(), "Power items");
    EXPECT_FALSE(scene.btnFreeBoost->active);
    ASSERT_TRUE(move());
    Frames(1.5);
    EXPECT_EQ(Top(), "Game");
    EXPECT_TRUE(scene.btnFreeBoost->active);
}

// With the map switched off, level 5 leads to the title, but level 2000 still leads to the map.
// The table asks the route function directly; the rest confirms that quitting from the pause popup
// follows it.
TEST_F(Popups, LeavingALevelGoesToTheMapWhenItIsOnOrEveryLevelIsDoneElseToTheTitle) {
    struct Case {
        bool mapOn;
        int level;
        const char* scene;
    };
    for (const Case c : {Case{true, 5, "Stage"}, Case{false, 5, "Title"}, Case{false, 2000, "Stage"}}) {
        ConfigManager::Instance().STAGE_SCENE_ENABLED = c.mapOn;
        data.SetLevel(c.level);
        EXPECT_EQ(SceneRoutes::MapOrTitle(), c.scene);
    }
    // The pause popup's quit takes that way.
    ConfigManager::Instance().STAGE_SCENE_ENABLED = false;
    data.SetLevel(5);
    OpenOn(OneColourLevel(5, 500));
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.5);
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnQuit"));
    Frames(3.0);
    EXPECT_EQ(Top(), "Title");
    EXPECT_TRUE(logs.empty());
}

// Runs a two-step script. The first step is met within 0.3 s, so NextStep, counted from 0, is 1.
// The second waits for a popup that never opens; after 0.9 s in all its 0.5 s are over, which
// counts as one failure and still lets the script finish.
TEST_F(Popups, ExpectWaitsForWhatIsOnTopAndFailsWhenItNeverComes) {
    automation = std::make_unique<AutomationRunner>(
        AutomationScript::Parse("expect StartPopup\nexpect WinPopup 0.5\n"), SceneDirector::Instance(),
        AutomationRunner::Hooks{});
    SceneDirector::Instance().LoadScene("Game");
    Frames(0.3);
    EXPECT_EQ(automation->NextStep(), 1u) << "the start popup came within its time";
    EXPECT_EQ(automation->Failures(), 0);
    Frames(0.6);
    EXPECT_TRUE(automation->Finished());
    EXPECT_EQ(automation->Failures(), 1);
}

}  // namespace
}  // namespace pomerel::test
