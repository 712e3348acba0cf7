/*
 * Builds the frame, status line and two closing buttons that the panels share, then starts the
 * panel's own loading from OnShow. Both buttons and the back key end in OnClickClose.
 */
#include "screens/meta/GameServicePanel.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Translate.h"

namespace pomerel {

const Color GameServicePanel::kInk = Color::Bytes(90, 60, 110);

GameServicePanel::GameServicePanel(std::string name, std::string_view title, Vector2 frameSize, float statusY,
                                   float buttonsY)
    : KelPopup(std::move(name)) {
    frame_ = BuildFrame(title, frameSize);
    status_ = frame_->Create<Label>("Status", Tr("Loading…"), 34);
    status_->size = {520, 60};
    status_->position = {0, statusY};
    status_->color = kInk;
    status_->bestFit = true;

    auto* ok = AddButton(*frame_, "btnOk", "button_green", Tr("OK"), {0, buttonsY}, {280, 100});
    ok->AddListener([this] { OnClickClose(); });
    // Half the frame's height less 40 keeps the button near the top edge: a height of 900 gives y
    // = 410.
    auto* close = AddButton(*frame_, "btnClose", "button_close", "", {280, frameSize.y / 2 - 40}, {96, 96});
    close->type = ImageType::Simple;
    close->soundType = ButtonSoundType::Close;
    close->AddListener([this] { OnClickClose(); });
}

void GameServicePanel::OnShow() {
    animator.Play("Popup - Complete Open");
    // Called here and not in the constructor, where the derived override cannot be reached yet.
    Load();
}

void GameServicePanel::OnClickClose() {
    PlayClose("Popup - Complete Close");
}

}  // namespace pomerel
