/*
 * Shows the level map and carries out the taps on it. Build makes the nodes, the list with its two
 * cell functions and a layer for popups; OnEnter then fills in the player's level and coins,
 * starts the timers and, a frame later, loads the levels, adds the banner rows and gives the list
 * its count. BindCell turns entries_ into what a cell shows and names the cell, and that name
 * decides what a click does. The timers change offerTime_ and promotion_, which the banner
 * captions read. Work that waits for a popup or a video checks the scene's life token before
 * touching the scene.
 */
#include "screens/meta/StageScene.h"

#include <algorithm>

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "config/BuildSettings.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "device/KelNative.h"
#include "engine/Button.h"
#include "engine/GridList.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Tweens.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/Task.h"
#include "foundation/Timeline.h"
#include "foundation/SettingsStore.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"
#include "monetization/AdsManager.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/SceneWidgets.h"
#include "screens/meta/SpritePool.h"

namespace pomerel {

namespace {

// Must equal the list's column count: Entries adds whole rows of this many entries, so a banner
// row fills one row of the grid.
constexpr int kBannerRow = 5;
// The middle ids of their rows: -3 is third of -1 to -5, and -8 is third of -6 to -10, so a banner
// centred on that cell covers its row evenly.
constexpr int kOfferBanner = -3;
constexpr int kCrossBanner = -8;
constexpr Color kInk = Color::Bytes(255, 255, 255);
constexpr Color kBar = Color::Bytes(92, 62, 168);
constexpr double kPromotionSeconds = 10.0;

// The goal a cell shows: the level's goal of the highest type.
std::optional<LevelModel::MissionType> TopGoal(const LevelModel::Mission& missions) {
    // Compares the types themselves, so the order of the missions does not matter. The counts are
    // ignored, and a level without goals gives no value.
    std::optional<LevelModel::MissionType> top;
    for (const auto& [type, count] : missions) {
        if (!top || static_cast<int>(type) > static_cast<int>(*top)) top = type;
    }
    return top;
}

// Hangs the button from the bar's top centre, so `at` is measured from there and a negative y goes
// down. A button 64 high gets a caption of size 32, one 56 high gets 28.
Button* BarButton(Node& parent, std::string name, std::string sprite, std::string caption, Vector2 at, Vector2 size) {
    auto* button = SceneWidgets::AddButton(parent, std::move(name), std::move(sprite), std::move(caption), at, size);
    button->anchorMin = button->anchorMax = {0.5f, 1};
    // The bar's buttons are low: a caption half their height keeps clear of their rims.
    if (auto* text = dynamic_cast<Label*>(button->Find("Caption"))) text->font.size = size.y / 2;
    return button;
}

}  // namespace

// Takes the list by value because it cuts and extends its own copy. At level 7 the first banner
// row goes in at 7 / 5 * 5 + 5 = 10, behind levels 1 to 10, and the second at 15. Below the
// banners an index no longer matches its level: index 20 then holds level 11.
std::vector<LevelListModel> StageScene::Entries(std::vector<LevelListModel> levels, int level) {
    if (levels.size() > static_cast<size_t>(Define::LEVEL_MAX)) levels.resize(Define::LEVEL_MAX);
    // A player level past the last one counts as the last.
    const int reached = std::min(level, Define::LEVEL_MAX);
    const auto insertRow = [&](size_t at, int firstId) {
        at = std::min(at, levels.size());  // a shorter list: after its last level
        std::vector<LevelListModel> row;
        for (int i = 0; i < kBannerRow; ++i) row.emplace_back(firstId - i, false, LevelModel::Mission{});
        levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(at), row.begin(), row.end());
    };
    const size_t after = static_cast<size_t>(reached / kBannerRow * kBannerRow + kBannerRow);
    insertRow(after, -1);
    // The first banner row has already moved the later levels down by five. In a short list, where
    // the position is clamped, this row still lands behind the first because the size now includes
    // it.
    insertRow(after + kBannerRow, -6);
    return levels;
}

// Makes the nodes and keeps pointers to those that change later. OnEnter and the click handlers
// use these pointers without a check, so this has to run first.
void StageScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    uiParent = Create<Node>("UiParent");
    uiParent->Stretch();
    // The first function makes a cell with the parts for both a level and a banner, the second
    // fills it for an index. A cell can thus change from one kind to the other by switching parts
    // on and off; only the banner's caption is made while binding.
    scroll = uiParent->Create<GridList>(
        "Scroll",
        [this] {
            auto cell = std::make_unique<Button>("StageListCell");
            cell->size = {120, 120};
            cell->color = Color::Bytes(255, 255, 255, 0);  // the cell's picture is its Image
            auto* glow = cell->Create<Image>("Glow", "stage_cell_glow");
            glow->size = {150, 150};
            auto* image = cell->Create<Image>("Image");
            image->size = {120, 120};
            auto* number = cell->Create<Label>("txtLevel", "", 38);
            number->size = {110, 50};
            number->position = {0, 8};
            number->color = kInk;
            auto* mission = cell->Create<Image>("imgMission");
            mission->size = {40, 40};
            mission->position = {38, 38};
            mission->preserveAspect = true;
            auto* banner = cell->Create<Image>("Banner");
            // Just under the width of a row, which is 5 * 120 + 4 * 12 = 648.
            banner->size = {640, 116};
            banner->active = false;
            auto* button = cell.get();
            // One listener lasts as long as the cell and reads the name at the moment of the
            // click, since BindCell renames the cell after this point. StageListCell_12 gives
            // level 12; the empty name of a blank banner cell has no underscore, so nothing
            // happens.
            button->AddListener([this, button] {
                const std::string& name = button->name;
                if (name == "SpecialOfferBanner") return OnClickOffer();
                // The same parity picks the caption in BindCell, so the action fits the text on
                // the banner.
                if (name == "CrossPromoBanner") return promotion_ % 2 == 0 ? OnClickLike() : OnClickYoutube();
                const auto at = name.rfind('_');
                if (at != std::string::npos) OnClickCell(std::atoi(name.c_str() + at + 1));
            });
            return cell;
        },
        [this](int index, Node& cell) { BindCell(index, cell); });
    scroll->Stretch({-40, -330});
    scroll->position = {0, -60};
    scroll->columns = 5;
    scroll->cellSize = {120, 120};
    scroll->spacing = {12, 12};
    BuildTopBar();
    auto* start = SceneWidgets::AddButton(*uiParent, "btnStart", "button_orange", Tr("Play"), {0, 0}, {300, 100});
    start->anchorMin = start->anchorMax = {0.5f, 0};
    start->position = {0, 70};
    start->AddListener([this] { OnClickStart(); });
    // A sibling of uiParent, not a child, so the inset for the ad banner does not shrink the
    // popups; the sort order puts them above the map.
    popupParent = Create<Node>("PopupParent");
    popupParent->Stretch();
    popupParent->sortOrder = 10;
}

void StageScene::BuildTopBar() {
    auto* bar = uiParent->Create<Image>("TopBar");
    bar->color = kBar;
    bar->anchorMin = {0, 1}, bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    // The anchors already stretch the bar from edge to edge, so width 0 means the full width with
    // nothing added.
    bar->size = {0, 170};
    txtUserLevel = bar->Create<Label>("txtUserLevel", "", 40);
    txtUserLevel->anchorMin = txtUserLevel->anchorMax = {0.5f, 1};
    txtUserLevel->size = {200, 56};
    txtUserLevel->position = {-240, -44};
    auto* coin = bar->Create<Image>("rtUserCoin", "coin");
    coin->anchorMin = coin->anchorMax = {0.5f, 1};
    coin->size = {52, 52};
    coin->position = {-40, -44};
    txtUserCoin = bar->Create<Label>("txtUserCoin", "", 38);
    txtUserCoin->anchorMin = txtUserCoin->anchorMax = {0.5f, 1};
    txtUserCoin->size = {160, 56};
    txtUserCoin->position = {72, -44};  // starts just clear of the coin
    txtUserCoin->align = TextAlign::Left;
    BarButton(*bar, "btnBack", "button_blue", Tr("Back"), {255, -44}, {150, 64})->AddListener([this] { OnClickBack(); });
    BarButton(*bar, "btnShop", "button_green", Tr("Shop"), {-255, -122}, {150, 56})->AddListener([this] { OnClickShop(); });
    btnRewardAds = BarButton(*bar, "btnRewardAds", "button_orange", Tr("+10 Video"), {-85, -122}, {150, 56});
    btnRewardAds->AddListener([this] { OnClickRewardAds(); });
    BarButton(*bar, "btnYoutube", "button_blue", Tr("Videos"), {85, -122}, {150, 56})->AddListener([this] { OnClickYoutube(); });
    btnAdsFree = BarButton(*bar, "btnAdsFree", "button_green", Tr("No ads"), {255, -122}, {150, 56});
    btnAdsFree->AddListener([this] { OnClickAdsFree(); });
    // The second row's four buttons share the bar's width evenly, 20 units apart and 15 from the
    // edges, below the level, the coins and Back.
    txtOfferTime = bar->Create<Label>("txtOfferTime", "", 22);
    txtOfferTime->active = false;  // shown on the offer banner
}

void StageScene::OnEnter() {
    auto& data = GameData::Instance();
    txtUserLevel->SetText(Tr("Lv {0}", {std::to_string(data.Level())}));
    RefreshCoins();
    // The special offer runs two hours at a time and starts again as soon as it has run out.
    offerTime_ = std::chrono::duration_cast<std::chrono::seconds>(data.specialOfferTime - data.Now());
    if (offerTime_.count() < 0) {
        data.specialOfferTime = data.Now() + std::chrono::hours(2);
        offerTime_ = std::chrono::hours(2);
    }
    // The scene is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while captures live in the lambda object, which is gone by the time the coroutine
    // resumes. The other coroutines here do the same.
    runner_.Start([](StageScene* self) -> Task {
        for (;;) {
            co_await Wait(1.0);
            self->TickOffer();
        }
    }(this));
    runner_.Start([](StageScene* self) -> Task {
        for (;;) {
            co_await Wait(kPromotionSeconds);
            // Only odd or even matters. Refresh then binds the cells again, which is what changes
            // the caption of the cross-promotion banner.
            ++self->promotion_;
            self->scroll->Refresh();
        }
    }(this));
    auto& ads = AdsManager::Instance();
    if (data.IsAdsFree()) {
        btnAdsFree->active = false;
    } else if (ConfigManager::Instance().ADS_BANNER_ENABLED) {
        ads.ShowBanner();
        ads.InitBanner();
        // Called once directly, as the banner may already be showing with no change left to
        // report; later changes come through the subscription.
        ApplyBannerInset();
        bannerChanged_ = AdsManager::OnBannerChanged.Subscribe([this] { ApplyBannerInset(); });
    } else {
        ads.HideBanner();
    }
    // The list is built one frame later, once the scene is on screen.
    runner_.Start([](StageScene* self) -> Task {
        co_await NextFrame();
        std::vector<LevelListModel> levels;
        if (auto text = LevelResources::ReadText("Levels/list")) {
            if (auto list = LevelText::ReadLevelList(*text)) levels = std::move(*list);
        }
        // Not fatal: Entries still adds its ten banner entries to an empty list, and the scene
        // goes on.
        if (levels.empty()) Log::Error("The level list is missing or empty: the map shows no levels");
        const int level = GameData::Instance().Level();
        // Must be set before SetCount, because BindCell indexes entries_ without checking the
        // range.
        self->entries_ = Entries(std::move(levels), level);
        self->scroll->SetCount(static_cast<int>(self->entries_.size()));
        // Opens the map somewhat above the player's cell: level 40 scrolls to 24, and level 16 to
        // 1 instead of 0. Below level 16 the list stays at its top.
        if (level - 16 >= 0) self->scroll->ScrollTo(std::max(level - 16, 1), true);
        MusicManager::Instance().Play("BGM");
    }(this));
}

// May run again and again on the same cell, so both branches set the parts they share rather than
// trust what the last binding left. The index must lie within entries_.
void StageScene::BindCell(int index, Node& cell) {
    const LevelListModel& entry = entries_[static_cast<size_t>(index)];
    auto& button = static_cast<Button&>(cell);
    auto* image = static_cast<Image*>(cell.Find("Image"));
    auto* number = static_cast<Label*>(cell.Find("txtLevel"));
    auto* mission = static_cast<Image*>(cell.Find("imgMission"));
    auto* glow = cell.Find("Glow");
    auto* banner = static_cast<Image*>(cell.Find("Banner"));
    const bool isBanner = entry.id <= 0;
    image->active = number->active = mission->active = !isBanner;
    glow->active = false;
    // A banner row's banner spans the row from its middle cell; the other cells of the row are empty.
    banner->active = entry.id == kOfferBanner || entry.id == kCrossBanner;
    cell.sortOrder = banner->active ? 1 : 0;  // over the row's other cells
    if (isBanner) {
        cell.name = entry.id == kOfferBanner ? "SpecialOfferBanner" : entry.id == kCrossBanner ? "CrossPromoBanner" : "";
        button.interactable = banner->active;
        banner->sprite = entry.id == kOfferBanner ? "banner_offer" : "banner_cross";
        // The caption is made anew at each binding; without this, texts would pile up on a cell
        // that is bound again.
        if (auto* text = banner->Find("Text")) text->Destroy();
        if (banner->active) {
            const std::string caption = entry.id == kOfferBanner
                                            ? Tr("Special offer {0}", {SceneRoutes::OfferText(offerTime_)})
                                            : (promotion_ % 2 == 0 ? Tr("Like our page: +10 coins")
                                                                   : Tr("Watch our videos"));
            auto* text = banner->Create<Label>("Text", caption, 34);
            text->size = {600, 80};
        }
        return;
    }
    const int level = entry.id;
    cell.name = "StageListCell_" + std::to_string(level);
    auto& data = GameData::Instance();
    const int reached = data.Level();
    const int stars = data.GetStageStar(level);
    // At the player's own level the stars decide: with stars it counts as cleared, without them it
    // is the current one and glows. For a player at level 12 without stars there, 11 is cleared,
    // 12 current and 13 locked.
    const bool cleared = level < reached || (level == reached && stars > 0);
    const bool current = level == reached && !cleared;
    button.interactable = cleared || current;
    // The clamp keeps the name within the three cleared pictures: a cleared level with no stars
    // stored gets picture 1.
    image->sprite = cleared ? "stage_cell_cleared_" + std::to_string(std::clamp(stars, 1, 3))
                  : current ? "stage_cell_current"
                            : "stage_cell_lock";
    number->SetText(std::to_string(level));
    number->active = cleared || current;
    glow->active = current;
    const auto goal = TopGoal(entry.missions);
    mission->active = goal.has_value();
    // Types count from one and the picture list from zero, so type 3 takes entry 2. Locked levels
    // show their goal too.
    if (goal) mission->sprite = SpritePool::Instance().Get("missions", static_cast<size_t>(*goal) - 1);
}

// Counts down in memory and saves a new end time only when the offer restarts. Zero still shows
// for one tick; the next one would give -1 and starts two hours again.
void StageScene::TickOffer() {
    offerTime_ -= std::chrono::seconds(1);
    if (offerTime_.count() < 0) {
        auto& data = GameData::Instance();
        data.specialOfferTime = data.Now() + std::chrono::hours(2);
        offerTime_ = std::chrono::hours(2);
    }
    // Writes the new time straight into the caption instead of binding the whole list each second.
    // When no cell carries the offer banner there is nothing to write, and BindCell uses
    // offerTime_ when one next does.
    if (Node* banner = scroll->Find("SpecialOfferBanner")) {
        if (auto* text = static_cast<Label*>(banner->Find("Banner") ? banner->Find("Banner")->Find("Text") : nullptr)) {
            text->SetText(Tr("Special offer {0}", {SceneRoutes::OfferText(offerTime_)}));
        }
    }
}

// While the banner shows, the map's bottom edge rises above it; its top stays.
void StageScene::ApplyBannerInset() {
    const AdsManager& ads = AdsManager::Instance();
    const float inset =
        ads.BannerShown() ? static_cast<float>(ads.GetBannerHeight()) * GameData::Instance().screenRate : 0;
    // With an inset of 100 the area loses 100 in height and its centre rises by 50, so the bottom
    // edge rises by 100. An inset of 0 restores the full area.
    uiParent->size.y = -inset;
    uiParent->position.y = inset / 2;
}

void StageScene::RefreshCoins() { txtUserCoin->SetNumber(GameData::Instance().Coin()); }

// Handlers that start a level set CurrentLevel before calling this, so the choice is made when the
// fade begins.
void StageScene::Leave(const std::string& scene) {
    MusicManager::Instance().Stop(true);
    Indicator::Instance().FadeScene(scene, 0, 1);
}

// Checks the level itself, as it is public and can be called without a cell whose interactable
// flag would stop the click.
void StageScene::OnClickCell(int level) {
    if (level <= 0 || level > GameData::Instance().Level()) return;  // banner rows and locked levels
    LevelManager::Instance().CurrentLevel = level;
    Leave("Game");
}

void StageScene::OnClickStart() {
    // A player past the last level plays the last one again.
    LevelManager::Instance().CurrentLevel = std::min(GameData::Instance().Level(), Define::LEVEL_MAX);
    Leave("Game");
}

void StageScene::OnClickBack() { Leave("Title"); }

void StageScene::OnClickShop() {
    auto* shop = KelPopup::Create<KelPopup>("POPUP_SHOP", *popupParent);
    if (!shop) return;
    auto life = Life();
    // The coins follow whatever the shop sold.
    runner_.Start([](StageScene* self, KelPopup* popup, std::weak_ptr<int> alive) -> Task {
        // Once the popup is destroyed its pointer must not be used, so the loop tests this token
        // before it calls IsClosed. The scene's own token is tested after the wait for the same
        // reason.
        auto popupLife = popup->Life();
        while (!popupLife.expired() && !popup->IsClosed()) co_await NextFrame();
        if (!alive.expired()) self->RefreshCoins();
    }(this, shop, life));
}

void StageScene::OnClickRewardAds() {
    MusicManager::Instance().Pause();
    auto life = Life();
    AdsManager::Instance().ShowRewardVideo([this, life](bool watched) {
        // Comes before the life check because the music does not belong to the scene: it was
        // paused above and has to resume even if the scene has gone.
        MusicManager::Instance().Resume();
        if (life.expired()) return;
        if (!watched) {
            Indicator::Instance().ShowMessage(Tr("The video did not play to its end: no reward."), 2.0);
            return;
        }
        auto& data = GameData::Instance();
        // Read before the coins change, so the number can count up from the old amount to the new
        // one.
        const int from = data.Coin();
        data.SetCoin(from + Define::VIDEO_REWARD);
        KelAnimation::Instance().AnimateNumberUGUI(txtUserCoin, from, data.Coin(), 0.5, 1.0);
        SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
        // Only a rewarded video hides the button; after a broken-off one the player can try again.
        btnRewardAds->active = false;
    });
}

void StageScene::OnClickYoutube() { KelNative::Instance().OpenUrl(ConfigManager::Instance().YOUTUBE_URL); }

void StageScene::OnClickAdsFree() {
    auto* popup = KelPopup::Create<KelPopup>("POPUP_REMOVE_ADS", *popupParent);
    if (!popup) return;
    auto life = Life();
    runner_.Start([](StageScene* self, KelPopup* open, std::weak_ptr<int> alive) -> Task {
        auto openLife = open->Life();
        while (!openLife.expired() && !open->IsClosed()) co_await NextFrame();
        // Closing the popup proves no purchase, so the button goes only if the game is now free of
        // ads.
        if (!alive.expired() && GameData::Instance().IsAdsFree()) self->btnAdsFree->active = false;
    }(this, popup, life));
}

void StageScene::OnClickOffer() {
    auto* popup = KelPopup::Create<KelPopup>("POPUP_SPECIAL_OFFER", *popupParent);
    if (!popup) return;
    auto life = Life();
    runner_.Start([](StageScene* self, KelPopup* open, std::weak_ptr<int> alive) -> Task {
        auto openLife = open->Life();
        while (!openLife.expired() && !open->IsClosed()) co_await NextFrame();
        if (!alive.expired()) self->RefreshCoins();
    }(this, popup, life));
}

// Opens the page on each click but pays only once. The stored flag is set before the coins are
// added, and a click that finds it set ends there.
void StageScene::OnClickLike() {
    KelNative::Instance().OpenUrl(BuildSettings::Instance().socialPageUrl);
    auto& store = SettingsStore::Current();
    if (store.GetInt(SettingKeys::FACEBOOK_LIKE, 0) != 0) return;  // once per installation
    auto& data = GameData::Instance();
    const int from = data.Coin();
    store.SetInt(SettingKeys::FACEBOOK_LIKE, 1);
    data.SetCoin(from + Define::FB_LIKE_REWARD);
    KelAnimation::Instance().AnimateNumberUGUI(txtUserCoin, from, data.Coin(), 0.5, 1.5);
}

}  // namespace pomerel
