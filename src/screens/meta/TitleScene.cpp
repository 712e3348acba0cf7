/*
 * Builds the title screen in two layers, the widgets under uiParent and the popups under
 * popupParent, and answers its buttons. Build has to run before OnEnter and the handlers, since
 * they use the nodes it stores. The labels hold copies of values from GameData, so a change of
 * coins or level shows only once a refresh or a sync event sets the text again. Play and the level
 * map leave through an interstitial and a scene fade, while shop and settings open as popups over
 * the title.
 */
#include "screens/meta/TitleScene.h"

#include <algorithm>

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Tweens.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "net/SyncManager.h"
#include "platform/SocialLogin.h"
#include "screens/meta/DailyBonus.h"
#include "screens/meta/DailyBonusPopup.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/ExitPopup.h"
#include "screens/meta/FBConnectedPopup.h"
#include "screens/meta/GDPRPopup.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/SceneWidgets.h"

namespace pomerel {

namespace {

constexpr int kLastLevel = 2000;
constexpr Color kInk = Color::Bytes(92, 62, 168);

// Fills the first "{0}" of the translated text with the formatted level; the 3 is the
// placeholder's length. A translation without the placeholder is shown as it stands.
std::string LevelText() {
    std::string text = Tr("Lv {0}");
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, Define::numFormat(GameData::Instance().Level()));
    return text;
}

// A round button with a caption under it, for the row along the bottom.
Button* AddRoundButton(Node& parent, std::string name, std::string sprite, std::string caption, float x) {
    auto* button = SceneWidgets::AddButton(parent, std::move(name), std::move(sprite), std::move(caption), {x, 0},
                                           {150, 110});
    // Anchored to the middle of the bottom edge, so x counts from the centre: the row's -255, -85,
    // 85 and 255 lie 170 apart, leaving 20 between buttons 150 wide.
    button->anchorMin = button->anchorMax = {0.5f, 0};
    button->position.y = 120;
    return button;
}

}  // namespace

// Hands out a reference so that the check can be assigned from outside. It starts empty, and
// calling an empty std::function throws, so callers test it before they call it.
std::function<bool()>& TitleScene::IsAdmin() {
    static std::function<bool()> isAdmin;
    return isAdmin;
}

void TitleScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    uiParent = Create<Node>("uiParent");
    uiParent->Stretch();

    // The game's name under a star, in the upper half.
    auto* star = uiParent->Create<Image>("Logo", "star");
    star->size = {200, 200};
    star->position = {0, 330};
    auto* name = uiParent->Create<Label>("Name", "Pomerel", 120);
    name->size = {660, 170};
    name->position = {0, 160};
    name->color = kInk;

    // The level badge at the top left, the coins at the top right.
    auto* levelBadge = uiParent->Create<Image>("LevelBadge", "button_blue");
    levelBadge->type = ImageType::Sliced;
    levelBadge->SetBorder(40);
    levelBadge->anchorMin = levelBadge->anchorMax = {0, 1};
    levelBadge->size = {220, 84};
    levelBadge->position = {140, -70};
    txtUserLevel = levelBadge->Create<Label>("txtUserLevel", "", 42);
    txtUserLevel->Stretch({-24, -12});
    txtUserLevel->bestFit = true;

    auto* coinBadge = uiParent->Create<Image>("CoinBadge", "field");
    coinBadge->type = ImageType::Sliced;
    coinBadge->SetBorder(24);
    coinBadge->anchorMin = coinBadge->anchorMax = {1, 1};
    coinBadge->size = {240, 76};
    coinBadge->position = {-150, -70};
    auto* coin = coinBadge->Create<Image>("rtUserCoin", "coin");
    coin->size = {84, 84};
    coin->position = {-110, 0};
    rtUserCoin = coin;
    txtUserCoin = coinBadge->Create<Label>("txtUserCoin", "", 40);
    txtUserCoin->size = {150, 64};
    txtUserCoin->position = {20, 0};
    txtUserCoin->color = kInk;
    txtUserCoin->bestFit = true;

    btnAdmin = SceneWidgets::AddButton(*uiParent, "btnAdmin", "button_blue", Tr("Admin"), {0, 0}, {180, 80});
    btnAdmin->anchorMin = btnAdmin->anchorMax = {0.5f, 1};
    btnAdmin->position = {0, -180};
    btnAdmin->AddListener([this] { OnClickAdmin(); });

    auto* play = SceneWidgets::AddButton(*uiParent, "btnStart", "button_orange", Tr("Play"), {0, -120}, {400, 140});
    play->AddListener([this] { OnClickStart(); });
    auto* map = SceneWidgets::AddButton(*uiParent, "btnStageList", "button_blue", Tr("Level map"), {0, -290},
                                        {340, 104});
    map->AddListener([this] { OnClickStageList(); });

    AddRoundButton(*uiParent, "btnLogin", "button_blue", Tr("Connect"), -255)->AddListener([this] {
        OnClickLogin();
    });
    AddRoundButton(*uiParent, "btnShop", "button_green", Tr("Shop"), -85)->AddListener([this] { OnClickShop(); });
    AddRoundButton(*uiParent, "btnSetting", "button_blue", Tr("Settings"), 85)->AddListener([this] {
        OnClickSetting();
    });
    // The caption repeats the 10 coins that OnClickRewardAds pays, so the two must change
    // together. FlyCoins finds this button by its name.
    auto* video = AddRoundButton(*uiParent, "btnRewardAds", "button_orange", "+10", 255);
    video->AddListener([this] { OnClickRewardAds(); });
    auto* videoCoin = video->Create<Image>("Coin", "coin");
    videoCoin->size = {52, 52};
    videoCoin->position = {-58, 40};

    adsPivot = Create<Node>("adsPivot");
    adsPivot->anchorMin = {0, 0}, adsPivot->anchorMax = {1, 0};
    adsPivot->size = {0, 100};
    popupParent = Create<Node>("popupParent");
    popupParent->Stretch();
    popupParent->sortOrder = 100;
    // Comes last because Refresh writes through the label and button pointers set above.
    Refresh();
}

void TitleScene::Refresh() {
    txtUserLevel->SetText(LevelText());
    RefreshCoins();
    btnAdmin->active = IsAdmin() && IsAdmin()();
}

void TitleScene::RefreshCoins() {
    txtUserCoin->SetText(Define::numFormat(GameData::Instance().Coin()));
}

void TitleScene::OnEnter() {
    Refresh();
    subscriptions_.push_back(SyncManager::OnStageChanged.Subscribe(
        [this] { txtUserLevel->SetText(LevelText()); }));
    subscriptions_.push_back(SyncManager::OnUserDataChanged.Subscribe([this] { Refresh(); }));

    // The banner has no place on the title; it is hidden again a second later in case it was still
    // on its way when the title opened.
    AdsManager::Instance().HideBanner();
    // The lambda captures nothing on purpose: the closure is a temporary that is gone after this
    // statement, while the coroutine resumes a second later and would read a dead capture.
    runner_.Start([]() -> Task {
        co_await Wait(1.0);
        AdsManager::Instance().HideBanner();
    }());

    // A social login still valid from last time signs in to the game's server again.
    SocialLogin& social = SocialLogin::Current();
    // Skipped when the game's server already has the player signed in, so coming back to the title
    // does not log in again. The callback ignores the result, so a failed login hides the
    // indicator too.
    if (social.IsInitialized() && social.IsLoggedIn() && !SyncManager::Instance().IsLoggedIn()) {
        Indicator::Instance().Show(true);
        SyncManager::Instance().Login([](bool) { Indicator::Instance().Hide(); });
    }

    // Once a day the daily bonus opens over the title.
    if (DailyBonus::IsDue()) {
        if (auto* bonus = KelPopup::Create<DailyBonusPopup>("POPUP_DAILY_BONUS", *popupParent))
            bonus->onClose = [this] { RefreshCoins(); };
    }
    MusicManager::Instance().Play("BGM");
    // Independent of the daily bonus above, so one visit can open both popups.
    if (!GameData::Instance().IsGDPRAccept()) KelPopup::Create<GDPRPopup>("POPUP_GDPR_ACCEPT", *popupParent);
}

// The fade runs in the ad's callback whatever its bool says, so an interstitial that fails does
// not keep the player here. The name is moved into the callback, which may run after this call has
// returned.
void TitleScene::FadeAfterInterstitial(std::string scene) {
    AdsManager::Instance().ShowInterstitialAds(Placement::Main, [scene = std::move(scene)](bool) {
        Indicator::Instance().FadeScene(scene, 0, 1);
    });
}

void TitleScene::OnClickStart() {
    MusicManager::Instance().Stop(true);
    const int level = GameData::Instance().Level();
    // With the stage scene switched off, level 1999 goes straight to the board; level 2000 and
    // beyond go to the stage list, as does any level when the switch is on.
    if (!ConfigManager::Instance().STAGE_SCENE_ENABLED && level < kLastLevel) {
        LevelManager::Instance().CurrentLevel = std::min(level, kLastLevel);
        FadeAfterInterstitial("Game");
    } else {
        FadeAfterInterstitial("Stage");
    }
}

void TitleScene::OnClickStageList() {
    MusicManager::Instance().Stop(true);
    FadeAfterInterstitial("Stage");
}

void TitleScene::OnClickLogin() {
    Indicator::Instance().Show(true);
    SyncManager::Instance().Login([this](bool success) {
        Indicator::Instance().Hide();
        if (success && SyncManager::Instance().IsLoggedIn())
            KelPopup::Create<FBConnectedPopup>("POPUP_FB_CONNECTED", *popupParent);
    });
}

// Returns null when the popup could not be created, in which case no watch on it is started.
KelPopup* TitleScene::OpenPopup(std::string_view templateName, bool refreshCoinsAfter) {
    KelPopup* popup = KelPopup::Create<KelPopup>(templateName, *popupParent);
    if (popup != nullptr && refreshCoinsAfter) runner_.Start(coRefreshCoinsWhenClosed(popup));
    return popup;
}

// Checks once a frame until the popup is gone or marked destroyed, then updates the counter. The
// weak handle is taken by value, so it lives in the coroutine and does not depend on the caller's
// pointer.
Task TitleScene::coRefreshCoinsWhenClosed(WeakNode<Node> popup) {
    while (popup && !popup->IsDestroyed()) co_await NextFrame();
    RefreshCoins();
}

void TitleScene::OnClickShop() {
    OpenPopup("POPUP_SHOP", true);
}

void TitleScene::OnClickSetting() {
    OpenPopup("POPUP_SETTING", false);
}

void TitleScene::OnClickRewardAds() {
    MusicManager::Instance().Pause();
    AdsManager::Instance().ShowRewardVideo([this](bool rewarded) {
        // Resumes before the reward test, so the music also returns after a video that paid
        // nothing.
        MusicManager::Instance().Resume();
        if (!rewarded) return;
        GameData& data = GameData::Instance();
        // Read when the reward arrives, not at the tap, so coins changed in between are kept. The
        // total is stored first and the label then only counts up to it, for example from 120 to
        // 130.
        const int before = data.Coin();
        data.SetCoin(before + 10);
        KelAnimation::Instance().AnimateNumberUGUI(txtUserCoin, before, before + 10, 0.5, 1.0);
        SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
        FlyCoins(5);
        KelPopup::LogEvent("Reward_Title");
    });
}

void TitleScene::FlyCoins(int count) {
    // Coins rise from the video button and curve up into the counter, one after another.
    Node* from = uiParent->Find("btnRewardAds");
    if (from == nullptr || rtUserCoin == nullptr) return;
    // The button and the counter have different parents, so both centres are converted to
    // popupParent's space, where the coins are placed.
    const Vector2 start = popupParent->WorldToLocal(from->WorldCenter());
    const Vector2 end = popupParent->WorldToLocal(rtUserCoin->WorldCenter());
    for (int i = 0; i < count; ++i) {
        auto* coin = popupParent->Create<Image>("FlyingCoin", "coin");
        coin->size = {64, 64};
        coin->position = start;
        // Invisible until its own delay is over; otherwise the waiting coins would lie in a pile
        // on the button.
        coin->alpha = 0;
        // Fans the paths out: five coins bend at -120, -60, 0, 60 and 120 from the start, halfway
        // up. The spread is centred only for a count of five.
        const Vector2 bend{start.x - 120 + 60.f * static_cast<float>(i), (start.y + end.y) / 2};
        // The fifth coin waits 0.32 s and, after its 0.8 s path, lands at 1.12 s.
        const double delay = 0.08 * i;
        Tweens::Fade(*coin, 1, 0.1)->SetDelay(delay);
        Tweens::Path(*coin, {start, bend, end}, 0.8)
            ->SetDelay(delay)
            .SetEase(Ease::InQuad)
            .OnComplete([coin] { coin->Destroy(); });
    }
}

void TitleScene::OnClickAdmin() {
    // Asked again at the tap, since the button's visibility dates from the last Refresh.
    if (IsAdmin() && IsAdmin()()) KelPopup::Create<KelPopup>("POPUP_ADMIN", *popupParent);
}

void TitleScene::OnBack() {
    KelPopup::Create<ExitPopup>("POPUP_EXIT", *popupParent);
}

}  // namespace pomerel
