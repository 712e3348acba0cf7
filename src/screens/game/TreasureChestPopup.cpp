/*
 * Draws two rewards, credits them to GameData and asks for a sync while the popup is being built;
 * what follows is mostly show. OnClickOpen swaps the chest for the rewards, and then either
 * OnClickClaim or a rewarded video leads to Claim, which plays them out and closes the popup. The
 * video credits the same amounts a second time. The buttons' active and interactable states guard
 * the order of these steps.
 */
#include "screens/game/TreasureChestPopup.h"

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "device/KelMisc.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "net/StageSyncMode.h"
#include "net/SyncManager.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

namespace {
const char* PictureOf(ChestItemType type) {
    switch (type) {
        case ChestItemType::Coin:
            return "coin";
        case ChestItemType::ActionHammer:
            return "game/icon_hammer";
        case ChestItemType::ActionHorizontal:
            return "game/icon_horizontal";
        case ChestItemType::ActionVertical:
            return "game/icon_vertical";
        case ChestItemType::ActionShuffle:
            return "game/icon_shuffle";
        case ChestItemType::BooostRocket:
            return "item_rocket_h";
        case ChestItemType::BoostBomb:
            return "item_bomb";
        case ChestItemType::BoostRainbow:
            return "rainbow_1";
    }
    // Reached only for a value outside the listed ones, which then gets the coin picture.
    return "coin";
}
}  // namespace

TreasureChestPopup::TreasureChestPopup() : KelPopup("TreasureChestPopup") {
    Node* frame = BuildFrame(Tr("Treasure chest"), {620, 760});
    imgChest = frame->Create<Image>("imgChest", "game/chest");
    imgChest->size = {260, 260};
    imgChest->position = {0, 90};
    imgChest->preserveAspect = true;
    rewards_ = frame->Create<Node>("Rewards");
    rewards_->size = {520, 200};
    rewards_->position = {0, 60};
    rewards_->active = false;
    btnOpen = AddButton(*frame, "btnOpen", "button_green", Tr("Open"), {0, -250}, {300, 110});
    btnOpen->AddListener([this] { OnClickOpen(); });
    btnClaim = AddButton(*frame, "btnClaim", "button_green", Tr("Claim"), {-140, -250}, {250, 110});
    btnClaim->AddListener([this] { OnClickClaim(); });
    btnDouble = AddButton(*frame, "btnDouble", "button_orange", Tr("Double it"), {140, -250}, {250, 110});
    btnDouble->AddListener([this] { OnClickRewardAds(); });
    // Both stay hidden until the opening sequence has brought out the rewards.
    btnClaim->active = btnDouble->active = false;

    // Two of the eleven: coins four times, each item once.
    std::vector<ChestItemType> pool{ChestItemType::Coin,          ChestItemType::Coin,
                                    ChestItemType::Coin,          ChestItemType::Coin,
                                    ChestItemType::ActionHammer,  ChestItemType::ActionHorizontal,
                                    ChestItemType::ActionVertical, ChestItemType::ActionShuffle,
                                    ChestItemType::BooostRocket,  ChestItemType::BoostBomb,
                                    ChestItemType::BoostRainbow};
    // Taking the first two after a shuffle draws without putting back, so an item cannot come
    // twice while coins can: with an even shuffle 4/11 × 3/10, about 11% of chests, hold coins
    // twice.
    KelMisc::Shuffle(pool);
    for (int i = 0; i < 2; ++i) {
        const ChestItemType type = pool[static_cast<size_t>(i)];
        // Coins come in multiples of five, so a draw of 2 gives 10 coins; an item is always a
        // single one.
        const int amount = type == ChestItemType::Coin ? 5 * Random::Main().Range(1, 4) : 1;
        // This is the actual payment. Claim adds nothing more, so crediting there as well would
        // pay twice.
        GameData::Instance().Credit(type, amount);
        auto* picture = rewards_->Create<Image>("itemImage" + std::to_string(i), PictureOf(type));
        picture->size = {120, 120};
        picture->position = {i == 0 ? -120.f : 120.f, 20};
        picture->preserveAspect = true;
        auto* value = rewards_->Create<Label>("itemValue" + std::to_string(i), "x" + std::to_string(amount), 44);
        value->size = {200, 60};
        value->position = {i == 0 ? -120.f : 120.f, -80};
        value->color = Color::Bytes(120, 60, 20);
        // The three lists are filled together and share their index; OnClickRewardAds relies on
        // itemValues[i] being the label of itemCount[i].
        itemImages.push_back(picture);
        itemValues.push_back(value);
        itemCount.emplace_back(type, amount);
    }
    // The server hears of the new coins and items.
    SyncManager::Instance().SyncUser(false, StageSyncMode::DirtyOnly, nullptr);
}

void TreasureChestPopup::OnShow() {
    animator.Play("Popup - Treasure Chest Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
    // The closed chest sways, waiting to be opened.
    Tweens::Rotate(*imgChest, 4, 0.4)->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void TreasureChestPopup::OnClickOpen() {
    // The button hides itself on the first tap, which makes opening a one-time step.
    if (!btnOpen->active) return;
    btnOpen->active = false;
    SFXManager::Instance().PlayEffect("UI_OPEN_CHEST");
    // "Treasure Open2": the chest jumps open and the rewards pop out of it.
    Tweens::Kill(*imgChest);
    // The endless sway can be stopped at any angle, so the chest is set upright before it jumps.
    imgChest->rotation = 0;
    auto seq = MakeSequence();
    seq->Append(Tweens::Eased(Tweens::Scale(*imgChest, 1.25f, 0.25), Ease::OutBack));
    seq->Append(Tweens::Fade(*imgChest, 0, 0.2));
    // Runs after 0.25 + 0.2 = 0.45 seconds. The rewards are made small only now and grow to full
    // size, and the two buttons can be tapped from this moment on.
    seq->AppendCallback([this] {
        imgChest->active = false;
        rewards_->active = true;
        rewards_->SetScale(0.3f);
        Tweens::Eased(Tweens::Scale(*rewards_, 1.f, 0.4), Ease::OutBack);
        btnClaim->active = btnDouble->active = true;
    });
    seq->SetTarget(this);
}

void TreasureChestPopup::OnClickClaim() {
    if (!btnClaim->interactable || !btnClaim->active) return;
    // Both buttons are turned off together, so that a claim cannot be followed by another claim or
    // by a video.
    btnClaim->interactable = btnDouble->interactable = false;
    Claim();
}

// Shared by the claim button and the doubled reward. It only animates and closes, as the rewards
// are already credited.
void TreasureChestPopup::Claim() {
    // "Treasure Claim2": the rewards fly up and the popup closes.
    auto seq = MakeSequence();
    seq->Append(Tweens::Eased(Tweens::MoveY(*rewards_, 300, 0.4), Ease::InBack));
    // Join runs the fade alongside the rise, so both end after 0.4 seconds and the closing
    // animation follows.
    seq->Join(Tweens::Fade(*rewards_, 0, 0.4));
    seq->AppendCallback([this] { PlayClose("Popup - Treasure Chest Close"); });
    seq->SetTarget(this);
}

void TreasureChestPopup::OnClickRewardAds() {
    if (!btnDouble->interactable || !btnDouble->active) return;
    btnDouble->interactable = btnClaim->interactable = false;
    MusicManager::Instance().Pause();
    WeakNode<TreasureChestPopup> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        MusicManager::Instance().Resume();
        TreasureChestPopup* popup = self.Get();
        if (!popup) return;
        if (!rewarded) {
            // Nothing was credited, so the player gets both choices back.
            popup->btnDouble->interactable = popup->btnClaim->interactable = true;
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so nothing was doubled."), 2);
            return;
        }
        for (size_t i = 0; i < popup->itemCount.size(); ++i) {
            const auto [type, amount] = popup->itemCount[i];
            // The first credit was made in the constructor, so adding the same amount once more
            // doubles it: 10 coins become 20 and the label reads x20. itemCount keeps the single
            // amount.
            GameData::Instance().Credit(type, amount);
            popup->itemValues[i]->SetText("x" + std::to_string(amount * 2));
            Tweens::PunchScale(*popup->itemValues[i], {0.5f, 0.5f}, 0.3, 2, 1);
        }
        // The popup is passed as a parameter, not captured: the lambda object is gone after this
        // statement while the coroutine still waits, and only parameters are copied into the
        // coroutine. The two seconds leave time to read the doubled values, with both buttons
        // still off.
        popup->runner_.Start([](TreasureChestPopup* p) -> Task {
            co_await Wait(2.0);
            p->Claim();
        }(popup));
        LogEvent("Reward_Chest");
    });
}

void TreasureChestPopup::Close() {
    if (IsClosed()) return;
    // onClose runs while the popup still stands, before the base class closes it. Moving it to a
    // local keeps the callable alive even if the member is replaced during the call.
    if (auto done = std::move(onClose)) done();
    KelPopup::Close();
}

}  // namespace pomerel
