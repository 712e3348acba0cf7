/*
 * Builds a popup of one toggle and three buttons and wires each to a handler. The ads handler only
 * changes the ads-free flag and the banner and leaves the popup open, while the editor and reset
 * handlers put their state in place first, then close the popup and fade to another scene.
 */
#include "editor/AdminPopup.h"

#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Toggle.h"
#include "foundation/SettingsStore.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

AdminPopup::AdminPopup() : KelPopup("AdminPopup") {
    Node* frame = BuildFrame(Tr("Administrator"), {600, 640});
    auto* caption = frame->Create<Label>("AdsCaption", Tr("Ads"), 36);
    caption->size = {240, 64};
    caption->position = {-90, 150};
    caption->color = Color::Bytes(90, 60, 110);
    // The switch means "ads on", the reverse of the flag: an ads-free player finds it off.
    ads_ = frame->Create<Toggle>("btnAds", "toggle_on", "toggle_off", !GameData::Instance().IsAdsFree());
    ads_->size = {120, 64};
    ads_->position = {120, 150};
    ads_->AddValueListener([this](bool on) { OnClickAds(on); });
    AddButton(*frame, "btnEditor", "button_green", Tr("Level editor"), {0, 30}, {360, 96})
        ->AddListener([this] { OnClickEditor(); });
    AddButton(*frame, "btnReset", "button_orange", Tr("Reset all data"), {0, -90}, {360, 96})
        ->AddListener([this] { OnClickReset(); });
    AddButton(*frame, "btnClose", "button_blue", Tr("Close"), {0, -210}, {240, 90})
        ->AddListener([this] { Close(); });
}

// The flag stores the negated switch, so on gives ads-free false. Switching off changes the flag
// alone; the banner calls run only when switching on.
void AdminPopup::OnClickAds(bool adsOn) {
    GameData::Instance().SetIsAdsFree(!adsOn);
    if (adsOn) {
        AdsManager::Instance().ResetBanner();
        AdsManager::Instance().ShowBanner();
    }
}

void AdminPopup::OnClickEditor() {
    // Editing mode and level 0 are set before the fade is requested, so they are in place ahead of
    // the scene change.
    GameData::Instance().isEditing = true;
    LevelManager::Instance().CurrentLevel = 0;
    Close();
    Indicator::Instance().FadeScene("Game", 0, 1);
}

void AdminPopup::OnClickReset() {
    // Coins, progress and settings alike: the game starts again as on its first day.
    SettingsStore::Current().DeleteAll();
    SettingsStore::Current().Save();
    Close();
    Indicator::Instance().FadeScene("Splash", 0, 1);
}

}  // namespace pomerel
