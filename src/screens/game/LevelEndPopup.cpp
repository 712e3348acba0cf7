/*
 * Tells the player that no levels are left and offers two store pages and an OK button. The store
 * buttons hand a fixed address to the device layer and leave the popup open; OK is the way on,
 * fading to the "Stage" scene and closing.
 */
#include "screens/game/LevelEndPopup.h"

#include "audio/SFXManager.h"
#include "device/KelNative.h"
#include "engine/Button.h"
#include "foundation/Log.h"
#include "foundation/Translate.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

namespace {
// The store pages of two more of our games (settings a release may change).
constexpr const char* kGame1 = "https://store.korvanta.example/pomerel-garden";
constexpr const char* kGame2 = "https://store.korvanta.example/pomerel-sea";

// Both store buttons come through here, so each opening is logged before the device is asked to
// show the page.
void OpenStorePage(const char* url) {
    Log::Error(Log::Text("Open store page : ", url));
    KelNative::Instance().OpenUrl(url);
}
}  // namespace

LevelEndPopup::LevelEndPopup() : KelPopup("LevelEndPopup") {
    Node* frame = BuildFrame(Tr("You did it!"), {620, 660});
    AddText(*frame, "txtMessage", Tr("You have played every level. New levels are on their way."), {0, 130},
            {520, 140}, 36);
    auto* game1 = AddButton(*frame, "btnGame1", "button_blue", Tr("Pomerel Garden"), {-140, -30}, {250, 100});
    game1->AddListener([this] { OnClickGame1(); });
    auto* game2 = AddButton(*frame, "btnGame2", "button_blue", Tr("Pomerel Sea"), {140, -30}, {250, 100});
    game2->AddListener([this] { OnClickGame2(); });
    auto* ok = AddButton(*frame, "btnOk", "button_green", Tr("OK"), {0, -200}, {260, 100});
    ok->AddListener([this] { OnClickOk(); });
}

void LevelEndPopup::OnShow() {
    animator.Play("Popup - Level End Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void LevelEndPopup::OnClickGame1() { OpenStorePage(kGame1); }

void LevelEndPopup::OnClickGame2() { OpenStorePage(kGame2); }

void LevelEndPopup::OnClickOk() {
    // Without this check, another tap after closing would start a second fade to the same scene.
    if (IsClosed()) return;
    Indicator::Instance().FadeScene("Stage", 0, 1);
    Close();
}

}  // namespace pomerel
