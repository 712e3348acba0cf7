/*
 * Keeps three tappable switches in step with the settings held by GameData. The constructor builds
 * and wires them, then calls Refresh to paint the stored values. A tap flips its setting in
 * GameData first and repaints from there afterwards, so the class holds no on/off state of its own
 * and a sprite follows what was stored.
 */
#include "screens/meta/SettingSwitches.h"

#include "data/GameData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/EventManager.h"
#include "foundation/Translate.h"

namespace pomerel {

namespace {
Button* Switch(Node& parent, const char* name, std::string caption, float x) {
    // This sprite is only a starting value; the constructor's Refresh replaces it with the stored
    // state.
    auto* button = parent.Create<Button>(name, "toggle_on");
    button->size = {120, 64};
    button->position = {x, 20};
    auto* label = parent.Create<Label>(std::string(name) + "Caption", std::move(caption), 30);
    label->size = {170, 44};
    label->position = {x, -40};
    label->color = Color::Bytes(90, 60, 110);
    label->bestFit = true;
    label->minFontSize = 26;
    return button;
}
void Show(Button* button, bool on) {
    button->sprite = on ? "toggle_on" : "toggle_off";
}
}  // namespace

SettingSwitches::SettingSwitches() : Node("SettingSwitches") {
    size = {540, 140};
    btnBGM = Switch(*this, "btnBGM", Tr("Music"), -180);
    btnSFX = Switch(*this, "btnSFX", Tr("Sounds"), 0);
    btnVibe = Switch(*this, "btnVibe", Tr("Vibration"), 180);
    btnBGM->AddListener([this] { OnClickMusic(); });
    btnSFX->AddListener([this] { OnClickSFX(); });
    btnVibe->AddListener([this] { OnClickVibration(); });
    Refresh();
}

// Nothing here listens for changes, so a setting changed elsewhere shows only once this runs
// again.
void SettingSwitches::Refresh() {
    GameData& data = GameData::Instance();
    Show(btnBGM, data.IsMusicOn());
    Show(btnSFX, data.IsSoundFxOn());
    Show(btnVibe, data.IsVibrationOn());
}

void SettingSwitches::OnClickMusic() {
    GameData::Instance().SetIsMusicOn(!GameData::Instance().IsMusicOn());
    Refresh();
}

void SettingSwitches::OnClickSFX() {
    GameData::Instance().SetIsSoundFxOn(!GameData::Instance().IsSoundFxOn());
    Refresh();
}

void SettingSwitches::OnClickVibration() {
    GameData& data = GameData::Instance();
    data.SetIsVibrationOn(!data.IsVibrationOn());
    // A short pulse says it is on.
    if (data.IsVibrationOn()) EventManager::Vibrate();
    Refresh();
}

}  // namespace pomerel
