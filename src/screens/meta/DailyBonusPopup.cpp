/*
 * Shows the seven-day cycle and lets the player take today's reward. OnShow opens the day through
 * DailyBonus; a claim or a watched video leads to Claimed, which plays the reward and reveals
 * btnClose; OnClickClose then credits it. Until that moment the reward exists just in itemType_
 * and value_, so doubling means changing value_ before the close. The coins of the separate video
 * take another path and are stored at once.
 */
#include "screens/meta/DailyBonusPopup.h"

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Tweens.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "screens/meta/DailyBonus.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"

namespace pomerel {

namespace {

constexpr Color kInk = Color::Bytes(90, 60, 110);

std::string RewardSprite(ChestItemType type) {
    switch (type) {
        case ChestItemType::BooostRocket:
            return "item_rocket_h";
        case ChestItemType::BoostBomb:
            return "item_bomb";
        case ChestItemType::BoostRainbow:
            return "rainbow_1";
        default:
            return "coin";
    }
}

// Pauses the music around a rewarded video and hands over whether it was watched to the end.
void WatchVideo(std::function<void(bool)> done) {
    MusicManager::Instance().Pause();
    // The callback resumes the music first, whatever the outcome, so a video broken off does not
    // leave the game silent.
    AdsManager::Instance().ShowRewardVideo([done = std::move(done)](bool watched) {
        MusicManager::Instance().Resume();
        if (!watched) Indicator::Instance().ShowMessage(Tr("The video did not play to its end: no reward."), 2.0);
        done(watched);
    });
}

// The day's reward when it is claimed: its tile gives a punch and the reward's picture jumps out of
// it and settles back; doubled by a video, it jumps twice.  One state a day and way ("Coin10",
// "Coin10x2", ... "Coin200x2"), registered once.
void RegisterRewardClips() {
    const auto& cycle = DailyBonus::Cycle();
    // The first state stands for all of them, because they are registered together; later popups
    // skip the work.
    if (ClipLibrary::Instance().Has(cycle[0].claimState)) return;
    for (size_t i = 0; i < cycle.size(); ++i) {
        const std::string tileName = "Day_" + std::to_string(i + 1);
        for (const bool doubled : {false, true}) {
            const std::string_view state = doubled ? cycle[i].doubledState : cycle[i].claimState;
            // The clip outlives this function, so the tile's name and the flag are captured by
            // value, and the nodes are looked up in the popup when it plays.
            ClipLibrary::Instance().Register(std::string(state), [tileName, doubled](Node& popup, Animator&) {
                auto seq = MakeSequence();
                Node* tile = popup.Find(tileName);
                Node* picture = tile != nullptr ? tile->Find("Picture") : nullptr;
                // Without the tile or its picture the clip is an empty sequence.
                if (picture == nullptr) return seq;
                // Both start from full size, so an animation cut short earlier leaves no odd scale
                // behind.
                tile->SetScale(1);
                picture->SetScale(1);
                seq->Append(Tweens::PunchScale(*tile, {0.2f, 0.2f}, 0.5, 4, 1));
                for (int jump = 0; jump < (doubled ? 2 : 1); ++jump) {
                    seq->Append(Tweens::Eased(Tweens::Scale(*picture, 1.7f, 0.18), Ease::OutQuad));
                    seq->Append(Tweens::Eased(Tweens::Scale(*picture, 1.f, 0.32), Ease::OutBack));
                }
                return seq;
            });
        }
    }
}

}  // namespace

DailyBonusPopup::DailyBonusPopup() : KelPopup("DailyBonusPopup") {
    RegisterRewardClips();
    Node* frame = BuildFrame(Tr("Daily Bonus"), {660, 1000});
    auto* coin = frame->Create<Image>("CoinIcon", "coin");
    coin->size = {56, 56};
    coin->position = {-50, 340};
    // The count starts right beside the coin, so the two read as one.
    txtUserCoin_ = frame->Create<Label>("txtUserCoin", "0", 44);
    txtUserCoin_->size = {240, 60};
    txtUserCoin_->position = {108, 340};
    txtUserCoin_->align = TextAlign::Left;
    txtUserCoin_->color = Color::Bytes(120, 60, 20);
    const auto& cycle = DailyBonus::Cycle();
    // The first six tiles fill two rows of three; the seventh lies alone below. Tile i = 4 is
    // column 1, row 1, so it sits at x = -190 + 190 = 0 and y = 200 - 170 = 30.
    for (int i = 0; i < 7; ++i) {
        const bool last = i == 6;
        auto* tile = frame->Create<Image>("Day_" + std::to_string(i + 1), "cell");
        tile->type = ImageType::Sliced;  // the wide seventh day keeps round corners
        tile->SetBorder(24);
        tile->size = last ? Vector2{560, 130} : Vector2{170, 150};
        // Rows of tiles and the buttons below them 20 to 24 units apart; the last button keeps
        // 75 units to the frame's bottom edge, clear of its border.
        tile->position = last ? Vector2{0, -130} : Vector2{-190.f + 190.f * static_cast<float>(i % 3),
                                                           200.f - 170.f * static_cast<float>(i / 3)};
        auto* label = tile->Create<Label>("DayLabel", Tr("Day {0}", {std::to_string(i + 1)}), 24);
        label->anchorMin = label->anchorMax = {0.5f, 1};
        label->size = {160, 30};
        label->position = {0, -20};
        label->color = kInk;
        auto* picture = tile->Create<Image>("Picture", RewardSprite(cycle[static_cast<size_t>(i)].type));
        picture->size = {60, 60};
        picture->preserveAspect = true;
        picture->position = {0, 2};
        auto* reward = tile->Create<Label>("Reward", Tr("x{0}", {std::to_string(cycle[static_cast<size_t>(i)].value)}), 26);
        reward->anchorMin = reward->anchorMax = {0.5f, 0};
        reward->size = {160, 32};
        reward->position = {0, 22};
        reward->color = kInk;
        auto* check = tile->Create<Image>("Check", "game/tick");
        check->size = {56, 56};
        check->position = {50, 20};
        check->active = false;
        days_[static_cast<size_t>(i)] = tile;
        rewards_[static_cast<size_t>(i)] = reward;
        checkMarks_[static_cast<size_t>(i)] = check;
    }
    btnClaim_ = AddButton(*frame, "btnClaim", "button_green", Tr("Claim"), {-150, -275}, {260, 96});
    btnClaim_->AddListener([this] { OnClickClaim(); });
    btnDouble_ = AddButton(*frame, "btnDouble", "button_orange", Tr("x2 Video"), {150, -275}, {260, 96});
    btnDouble_->AddListener([this] { OnClickDouble(); });
    btnRewardCoin_ = AddButton(*frame, "btnRewardCoin", "button_blue", Tr("+10 coins Video"), {0, -385}, {360, 80});
    btnRewardCoin_->AddListener([this] { OnClickRewardAds(); });
    // Takes the row of the Claim and Double buttons, which is free once Claimed has hidden them.
    btnClose_ = AddButton(*frame, "btnClose", "button_green", Tr("Collect"), {0, -275}, {300, 96});
    btnClose_->AddListener([this] { OnClickClose(); });
    btnClose_->active = false;
}

void DailyBonusPopup::OnShow() {
    txtUserCoin_->SetNumber(GameData::Instance().Coin());
    // The day is spent as soon as the popup shows, before any claim. It must be known before the
    // lines below, which use day_ - 1 as an index.
    day_ = DailyBonus::Open();
    const auto& reward = DailyBonus::Cycle()[static_cast<size_t>(day_ - 1)];
    itemType_ = reward.type;
    value_ = reward.value;
    // On day 3 the tiles of days 1 and 2 get a tick and day 3 is highlighted; its own tick waits
    // for the claim.
    for (int d = 1; d < day_; ++d) checkMarks_[static_cast<size_t>(d - 1)]->active = true;
    days_[static_cast<size_t>(day_ - 1)]->color = Color::Bytes(255, 236, 170);
    animator.Play("Daily Gift Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void DailyBonusPopup::Claimed(bool doubled) {
    btnClaim_->active = btnDouble_->active = btnRewardCoin_->active = false;
    checkMarks_[static_cast<size_t>(day_ - 1)]->active = true;
    const auto& reward = DailyBonus::Cycle()[static_cast<size_t>(day_ - 1)];
    animator.Play(doubled ? reward.doubledState : reward.claimState);
    if (itemType_ == ChestItemType::Coin) {
        const int coins = GameData::Instance().Coin();
        // Just the display moves here: the reward is not stored until OnClickClose, so the target
        // is computed as coins + value_.
        KelAnimation::Instance().AnimateNumberUGUI(txtUserCoin_, coins, coins + value_, 0.5, 0.5);
        SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
    }
    btnClose_->active = true;
}

void DailyBonusPopup::OnClickClaim() { Claimed(false); }

void DailyBonusPopup::OnClickDouble() {
    auto life = Life();
    WatchVideo([this, life](bool watched) {
        // The video may end after the popup is gone, so life is tested before any member is
        // touched. A reward already credited can no longer be doubled.
        if (life.expired() || !watched || credited_) return;
        // Doubled first, since the label, the counter in Claimed and the credit at the close all
        // read value_: day 3's 30 coins show as x60 and 60 are credited.
        value_ *= 2;
        auto* label = rewards_[static_cast<size_t>(day_ - 1)];
        label->SetText(Tr("x{0}", {std::to_string(value_)}));
        Tweens::PunchScale(*label, {0.7f, 0.7f}, 0.5, 4, 1);
        Claimed(true);
    });
}

void DailyBonusPopup::OnClickRewardAds() {
    auto life = Life();
    WatchVideo([this, life](bool watched) {
        if (life.expired() || !watched) return;
        auto& data = GameData::Instance();
        KelAnimation::Instance().AnimateNumberUGUI(txtUserCoin_, data.Coin(), data.Coin() + 10, 0.5, 1.0);
        SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
        // Stored after the counter has been started, because its start and end are both worked out
        // from the old total.
        data.SetCoin(data.Coin() + 10);
        // The button goes after one watched video, while today's reward can still be claimed. An
        // unwatched video leaves it there for another try.
        btnRewardCoin_->active = false;
    });
}

void DailyBonusPopup::OnClickClose() {
    if (credited_) return;
    // Set before the credit, so a second tap during the closing animation returns above and the
    // reward counts once.
    credited_ = true;
    GameData::Instance().Credit(itemType_, value_);
    if (onClose) onClose();
    // The closing state removes the popup at its end.
    PlayClose("Daily Gift Close");
}

}  // namespace pomerel
