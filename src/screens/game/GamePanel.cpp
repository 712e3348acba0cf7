/*
 * Builds a popup from the texts and choices given to Setup, and can then shrink it to a strip.
 * Setup makes the backdrop, frame, labels and buttons and keeps the choices and the two main nodes
 * in members; SetCompact rearranges these, so it must come after Setup. A button click and the
 * back key both end in Choose, which closes the panel before running the action.
 */
#include "screens/game/GamePanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Tweens.h"

namespace pomerel {

GamePanel::GamePanel() : KelPopup("GamePanel") {}

void GamePanel::Setup(std::string kind, std::string title, std::string text, std::vector<Choice> choices,
                      int backChoice) {
    kind_ = std::move(kind);
    name = kind_;
    choices_ = std::move(choices);
    backChoice_ = backChoice;
    auto* backdrop = Child<Image>("Backdrop");
    backdrop->Stretch();
    backdrop->color = Color::Bytes(14, 10, 40, 150);
    backdrop->raycastTarget = true;
    backdrop_ = backdrop;
    auto* frame = Child<Image>("Frame", "popup_frame");
    frame->size = {560, choices_.empty() ? 260.f : 420.f};
    frame->type = ImageType::Sliced;
    frame->SetBorder(60);
    frame->raycastTarget = true;
    frame_ = frame;
    auto* heading = frame->Create<Label>("Title", std::move(title), 56);
    heading->anchorMin = heading->anchorMax = {0.5f, 1};
    heading->size = {500, 80};
    heading->position = {0, -64};
    heading->color = Color::Bytes(120, 60, 20);
    heading->bestFit = true;
    // The text the player must read (why a level did not load) wraps and never shrinks below 28.
    const bool longText = text.size() > 60;
    // Has to happen before the buttons are placed, as they measure from the frame's lower edge.
    // With choices, 420 grows to 580 and the buttons sit at -290 + 80 = -210.
    if (longText) frame->size.y += 160;
    // `text` is moved from here, so its length had to be taken earlier.
    auto* body = frame->Create<Label>("Text", std::move(text), 34);
    body->size = {500, longText ? 290.f : 130.f};
    body->position = {0, choices_.empty() ? -30.f : 30.f};
    body->color = Color::Bytes(90, 60, 110);
    body->bestFit = true;
    body->wrap = true;
    body->minFontSize = 28;
    const float spread = choices_.size() > 1 ? 130.f : 0.f;
    for (size_t i = 0; i < choices_.size(); ++i) {
        const bool primary = i == 0;
        auto* button = frame->Create<Button>(choices_[i].buttonName,
                                             primary ? "button_green" : "button_orange");
        button->size = {choices_.size() > 1 ? 230.f : 300.f, 96};
        // Centres the row. Two choices land at -130 and 130, which leaves 30 between buttons 230
        // wide; a single one lands at 0.
        button->position = {(static_cast<float>(i) * 2 - static_cast<float>(choices_.size() - 1)) * spread,
                            -frame->size.y / 2 + 80};
        button->type = ImageType::Sliced;
        button->SetBorder(40);
        if (!primary) button->soundType = ButtonSoundType::Close;
        auto* caption = button->Create<Label>("Caption", choices_[i].caption, 40);
        caption->Stretch({-24, -12});
        caption->bestFit = true;
        button->AddListener([this, i] { Choose(i); });
    }
    frame->SetScale(0.6f);
    Tweens::Eased(Tweens::Scale(*frame, 1.f, 0.25), Ease::OutBack);
}

// Works one way: false changes nothing and does not restore the full panel.
void GamePanel::SetCompact(bool compact) {
    if (!compact) return;
    // A strip just above the action-item bar: the board, the moves counter (show time's trails start
    // there) and the action buttons (a second click disarms) all stay in view and in reach.
    backdrop_->active = false;
    frame_->anchorMin = frame_->anchorMax = {0.5f, 0};
    frame_->size = {660, 108};
    frame_->position = {0, 236};
    const bool withButton = !choices_.empty();
    if (auto* heading = dynamic_cast<Label*>(frame_->Find("Title"))) {
        heading->anchorMin = heading->anchorMax = {0.5f, 0.5f};
        // With a button the labels move left and narrow, covering -310 to 90; the button then
        // covers 115 to 305, inside a strip that ends at 330.
        heading->size = {withButton ? 400.f : 600.f, 50};
        heading->position = {withButton ? -110.f : 0.f, 20};
        heading->font.size = 40;
    }
    if (auto* body = dynamic_cast<Label*>(frame_->Find("Text"))) {
        body->size = {withButton ? 400.f : 600.f, 40};
        body->position = {withButton ? -110.f : 0.f, -26};
        body->font.size = 28;
    }
    if (withButton) {
        if (Node* button = frame_->Find(choices_[0].buttonName)) {
            button->size = {190, 80};
            button->position = {210, 0};
        }
    }
}

void GamePanel::Choose(size_t index) {
    // Once the panel is closed further clicks are ignored, so an action cannot run twice.
    if (IsClosed() || index >= choices_.size()) return;
    // Copied out first, so that the call after Close does not depend on choices_.
    auto action = choices_[index].action;
    Close();
    if (action) action();
}

void GamePanel::OnBackButtonPressed() {
    if (backChoice_ >= 0) Choose(static_cast<size_t>(backChoice_));
}

}  // namespace pomerel
