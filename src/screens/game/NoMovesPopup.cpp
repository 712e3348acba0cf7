/*
 * Runs the dialog that ends or extends an attempt: the constructor builds the widgets, Init fills
 * in the level, goals, balance and price, and the buttons lead to Finish with the moves granted.
 * Init has to come before a press on the coin button, because price is 0 until it runs. The ad
 * paths finish in callbacks, which reach the popup through a WeakNode since it may be gone by
 * then. busy_ blocks the buttons while an ad is pending, and done_ blocks them for good once
 * Finish has begun.
 */
#include "screens/game/NoMovesPopup.h"

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Define.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "screens/game/GoalRow.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/ShopPopup.h"

namespace pomerel {

int NoMovesPopup::PriceOf(int extraMoves) {
    // A negative count is treated as 0, so the base price is the floor. With 10 moves already
    // granted, the price is the base plus 50.
    return Define::EXTRA_MOVE_PRICE + 5 * std::max(0, extraMoves);
}

NoMovesPopup::NoMovesPopup() : KelPopup("NoMovesPopup") {
    rtPopup = BuildFrame("", {640, 760});
    txtLevel = static_cast<Label*>(rtPopup->Find("Title"));
    AddText(*rtPopup, "txtOutOfMoves", Tr("Out of moves!"), {0, 230}, {500, 56}, 40);
    auto* row = rtPopup->Create<GoalRow>();
    row->position = {0, 110};
    missionParent = row;
    txtUserCoin = AddCoinCounter(*rtPopup, {30, 0}, 38);
    auto* shop = rtPopup->Create<Button>("btnShowShop", "game/btn_round");
    shop->size = {56, 56};
    shop->position = {170, 0};
    shop->Create<Label>("Plus", "+", 40)->Stretch();
    shop->AddListener([this] { ShowShop(); });
    auto* buy = AddButton(*rtPopup, "btnExtraMoveCoin", "button_green", "", {0, -130}, {420, 110});
    AddText(*buy, "txtMoves", Tr("+5 moves"), {-80, 0}, {220, 80}, 38)->color = Color::White();
    auto* priceCoin = buy->Create<Image>("Coin", "coin");
    priceCoin->size = {44, 44};
    priceCoin->position = {70, 0};
    txtPrice = buy->Create<Label>("txtPrice", "", 40);
    txtPrice->size = {120, 60};
    txtPrice->position = {150, 0};
    buy->AddListener([this] { OnClickExtraMoveCoin(); });
    rewardExtraMove = rtPopup->Create<Node>("rewardExtraMove");
    rewardExtraMove->size = {560, 100};
    // The video sits under the coins' button with the house gap, well inside the frame's edge.
    rewardExtraMove->position = {0, -255};
    auto* ads = AddButton(*rewardExtraMove, "btnExtraMoveAds", "button_orange", Tr("+3 moves for a video"), {0, 0},
                          {420, 96});
    ads->AddListener([this] { OnClickExtraMoveAds(); });
    rewardExtraMove->active = false;
    AddCloseButton(*rtPopup, [this] { OnClickClose(); });
}

void NoMovesPopup::Init(int level, const std::vector<std::pair<MissionType, int>>& goalsLeft, int extraMoves) {
    txtLevel->SetText(LevelTitle(level));
    txtUserCoin->SetNumber(GameData::Instance().Coin());
    price = PriceOf(extraMoves);
    txtPrice->SetNumber(price);
    // The cast holds because the constructor stores a GoalRow in missionParent.
    static_cast<GoalRow*>(missionParent)->Init(goalsLeft);
    if (ConfigManager::Instance().EXTRA_MOVE_REWARD_ENABLED) {
        rtPopup->size.y = 740;
        rewardExtraMove->active = true;
    }
}

void NoMovesPopup::OnShow() {
    animator.Play("Popup - No Moves Open");
    SFXManager::Instance().PlayEffect("UI_FAIL", 1.5);
}

void NoMovesPopup::Finish(int moves) {
    // Set before onClose runs, so a press that arrives during the callback or the closing
    // animation is ignored.
    done_ = true;
    if (auto done = std::move(onClose)) done(moves);
    PlayClose("Popup - No Moves Close");
}

void NoMovesPopup::OnClickExtraMoveCoin() {
    if (busy_ || done_) return;
    GameData& data = GameData::Instance();
    // A balance equal to the price is enough: at a price of 30, 30 coins buy the moves, while 29
    // open the shop and spend nothing.
    if (data.Coin() < price) {
        ShowShop();
        return;
    }
    data.SetCoin(data.Coin() - price);
    Finish(5);
    LogEvent("SpendVirtualCurrency : Extra Moves 5 : 1");
}

void NoMovesPopup::OnClickExtraMoveAds() {
    if (busy_ || done_) return;
    busy_ = true;
    MusicManager::Instance().Pause();
    WeakNode<NoMovesPopup> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        // The music resumes before the popup is looked up; after the early return below it would
        // stay paused.
        MusicManager::Instance().Resume();
        NoMovesPopup* popup = self.Get();
        if (!popup) return;
        // Cleared on both outcomes, so after an unfinished video the player can still try again,
        // pay or give up.
        popup->busy_ = false;
        if (!rewarded) {
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so no moves were given."), 2);
            return;
        }
        popup->Finish(3);
        LogEvent("SpendVirtualCurrency : Extra Moves 3 : 1");
        LogEvent("Reward_ExtraMove");
    });
}

void NoMovesPopup::OnClickClose() {
    if (busy_ || done_) return;
    busy_ = true;
    WeakNode<NoMovesPopup> self(this);
    // The callback ignores the ad's result: giving up grants 0 moves whatever it reports.
    AdsManager::Instance().ShowInterstitialAds(Placement::Game, [self](bool) {
        NoMovesPopup* popup = self.Get();
        if (!popup) return;
        popup->busy_ = false;
        popup->Finish(0);
    });
}

void NoMovesPopup::ShowShop() {
    if (busy_ || done_) return;
    auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", *Parent());
    if (!shop) return;
    WeakNode<NoMovesPopup> self(this);
    // The balance may have changed in the shop, so its label is read afresh. Nothing is bought
    // here; the player has to press the coin button again.
    shop->onClose = [self](bool) {
        if (NoMovesPopup* popup = self.Get()) popup->txtUserCoin->SetNumber(GameData::Instance().Coin());
    };
}

}  // namespace pomerel
