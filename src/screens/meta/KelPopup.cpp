/*
 * Keeps the list of open popups, takes each popup through showing, the back key and closing, and
 * supplies the widgets popups are built from. Show puts the popup on the list before OnShow runs.
 * PlayClose starts a closing state whose "Close" event reaches Close through the animator, and
 * Close takes the popup off the list and destroys it. A popup destroyed without Close is taken off
 * by the destructor, so no pointer to it stays behind.
 */
#include "screens/meta/KelPopup.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "data/GameData.h"
#include "foundation/Translate.h"
#include "net/Analytics.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

EventChannel<std::string_view> KelPopup::OnShowPopup;

// Made on first use, so it does not depend on the order in which statics of different source files
// are initialised.
std::vector<KelPopup*>& KelPopup::List() {
    static std::vector<KelPopup*> list;
    return list;
}

KelPopup::KelPopup(std::string n) : Node(std::move(n)) {
    animator.onEvent = [this](std::string_view event) {
        // Close is virtual, so the event reaches a popup's own override.
        if (event == "Close") Close();
    };
}

KelPopup::~KelPopup() {
    // A popup destroyed with its scene leaves the stack too.
    if (!isClosed_) {
        auto& list = List();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    OnPopupDestroy();
}

void KelPopup::Show() {
    SetScale(1);
    position = {0, 0};
    Stretch();
    List().push_back(this);
    OnShow();
}

void KelPopup::BackButtonPressed() {
    auto& list = List();
    if (!list.empty()) list.back()->OnBackButtonPressed();
}

void KelPopup::Close() {
    if (isClosed_) return;
    // Set before anything else, so a second Close does nothing and the destructor does not search
    // the list again.
    isClosed_ = true;
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    active = false;
    Destroy();
}

void KelPopup::PlayClose(std::string_view state) {
    // The flag stays false while the closing state plays; until the state ends the popup is still
    // on the stack and still gets the back key.
    if (isClosed_) return;
    // Without the state the popup still closes, at once.
    if (!animator.Play(state)) Close();
}

Node* KelPopup::BuildFrame(std::string_view title, Vector2 frameSize) {
    auto* backdrop = Child<Image>("Backdrop");
    backdrop->Stretch();
    backdrop->color = Color::Bytes(20, 12, 40, 150);
    backdrop->raycastTarget = true;
    auto* frame = Child<Image>("Frame", "popup_frame");
    frame->size = frameSize;
    frame->type = ImageType::Sliced;
    frame->SetBorder(60);
    frame->raycastTarget = true;
    auto* ribbon = frame->Create<Label>("Title", std::string(title), 56);
    ribbon->anchorMin = ribbon->anchorMax = {0.5f, 1};
    // Leaves 40 units free on each side: a frame 620 wide gives a title box of 540, and bestFit
    // shrinks longer titles into it.
    ribbon->size = {frameSize.x - 80, 80};
    ribbon->position = {0, -70};
    ribbon->color = Color::Bytes(120, 60, 20);
    ribbon->bestFit = true;
    return frame;
}

Button* KelPopup::AddButton(Node& parent, std::string n, std::string sprite, std::string caption, Vector2 pos,
                            Vector2 sz) {
    auto* button = parent.Create<Button>(std::move(n), std::move(sprite));
    button->size = sz;
    button->position = pos;
    button->type = ImageType::Sliced;
    button->SetBorder(40);
    if (!caption.empty()) {
        auto* text = button->Create<Label>("Caption", std::move(caption), 40);
        text->Stretch({-24, -12});
        text->bestFit = true;
    }
    return button;
}

Label* KelPopup::AddText(Node& parent, std::string n, std::string text, Vector2 pos, Vector2 sz, float fontSize) {
    auto* label = parent.Create<Label>(std::move(n), std::move(text), fontSize);
    label->size = sz;
    label->position = pos;
    label->color = Color::Bytes(90, 60, 110);
    label->bestFit = true;
    label->wrap = true;
    // A font already below 28 becomes its own floor: size 24 gets a minimum of 24, while size 34
    // may shrink to 28.
    label->minFontSize = std::min(fontSize, 28.f);
    return label;
}

Label* KelPopup::AddCoinCounter(Node& parent, Vector2 pos, float fontSize) {
    auto* coin = parent.Create<Image>("Coin", "coin");
    coin->size = {fontSize * 1.3f, fontSize * 1.3f};
    // At font size 40 the coin is 52 wide and ends 104 units left of `pos`, just before the
    // count's box, which starts 100 units left of it.
    coin->position = {pos.x - 130, pos.y};
    auto* count = parent.Create<Label>("txtUserCoin", "0", fontSize);
    count->size = {220, fontSize * 1.4f};
    count->position = {pos.x + 10, pos.y};
    count->align = TextAlign::Left;
    count->color = Color::Bytes(120, 60, 20);
    // The coins are read once, here; the returned label lets the caller show later changes.
    count->SetNumber(GameData::Instance().Coin());
    return count;
}

Button* KelPopup::AddCloseButton(Node& frame, std::function<void()> onClick) {
    auto* close = frame.Create<Button>("btnClose", "button_close");
    // Anchored to the corner itself, so the same offset works for every frame size.
    close->anchorMin = close->anchorMax = {1, 1};
    close->size = {92, 92};
    close->position = {-30, -30};
    close->soundType = ButtonSoundType::Close;
    close->AddListener(std::move(onClick));
    return close;
}

bool KelPopup::PurchaseAnswered(bool wentThrough) {
    Indicator::Instance().Hide();
    if (!wentThrough) Indicator::Instance().ShowMessage(Tr("The purchase did not go through."), 2);
    return wentThrough;
}

void KelPopup::LogEvent(std::string_view event) {
    Analytics::Instance().LogEvent(std::string(event));
}

}  // namespace pomerel
