/*
 * Builds a purchase sheet on the overlay layer and passes the player's choice to a callback once.
 * Open creates the window, the constructor lays out backdrop, texts and buttons, and both buttons
 * lead to Answer. Answer either removes the window or leaves it in a waiting state that the owner
 * must end with Close.
 */
#include "platform/StoreConfirmWindow.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "foundation/Translate.h"

namespace pomerel {

namespace {

// The store's sheet looks like the platform's, not like the game: white, grey and the store's blue.
constexpr Color kSheet = Color::Bytes(250, 250, 252);
constexpr Color kInk = Color::Bytes(28, 28, 34);
constexpr Color kMuted = Color::Bytes(110, 110, 120);
constexpr Color kBlue = Color::Bytes(10, 122, 255);
constexpr Color kGrey = Color::Bytes(226, 226, 232);

// Places a line of text centred at the top of the parent; y is negative downwards, so -120 lies
// 120 below the top edge. The box is 1.4 times the font size high, 42 for size 30, and bestFit is
// on because titles and prices vary in length.
Label* Text(Node& parent, const char* name, std::string text, float fontSize, Color color, float y) {
    auto* label = parent.Create<Label>(name, std::move(text), fontSize);
    label->anchorMin = label->anchorMax = {0.5f, 1};
    label->size = {560, fontSize * 1.4f};
    label->position = {0, y};
    label->color = color;
    label->bestFit = true;
    return label;
}

}  // namespace

// After Cancel the window destroys itself, so a caller that keeps the pointer should hold it
// weakly, as SandboxStoreService does.
StoreConfirmWindow* StoreConfirmWindow::Open(const std::string& title, const std::string& price,
                                             std::function<void(bool)> answer) {
    auto* window = SceneDirector::Instance().OverlayLayer().Create<StoreConfirmWindow>(title, price,
                                                                                      std::move(answer));
    window->sortOrder = 1000;  // above the indicator and any fade
    return window;
}

StoreConfirmWindow::StoreConfirmWindow(const std::string& title, const std::string& price,
                                       std::function<void(bool)> answer)
    : Node(kName), answer_(std::move(answer)) {
    Stretch();
    auto* backdrop = Create<Image>("StoreBackdrop");
    backdrop->Stretch();
    backdrop->color = Color::Bytes(0, 0, 0, 140);
    backdrop->raycastTarget = true;

    // A sheet rising from the bottom edge.
    auto* sheet = Create<Image>("StoreSheet", "store_sheet");
    sheet->type = ImageType::Sliced;
    sheet->SetBorder(40);
    sheet->anchorMin = sheet->anchorMax = {0.5f, 0};
    sheet->pivot = {0.5f, 0};
    sheet->size = {680, 520};
    sheet->position = {0, 20};
    sheet->color = kSheet;
    sheet->raycastTarget = true;

    Text(*sheet, "StoreHeading", Tr("Sandbox Store"), 30, kMuted, -40);
    Text(*sheet, "StoreProduct", title, 48, kInk, -120);
    Text(*sheet, "StorePrice", price, 64, kInk, -205);
    note_ = Text(*sheet, "StoreNote", Tr("Test purchase: no money is taken"), 26, kMuted, -270);

    // Here y counts up from the bottom of the sheet. At 165 and 65 the buttons are 100 apart and
    // 84 high, which leaves a gap of 16.
    auto button = [&](const char* name, std::string caption, Color fill, Color ink, float y, bool confirmed) {
        auto* b = sheet->Create<Button>(name, "store_button");
        b->type = ImageType::Sliced;
        b->SetBorder(26);
        b->anchorMin = b->anchorMax = {0.5f, 0};
        b->size = {600, 84};
        b->position = {0, y};
        b->color = fill;
        b->AddListener([this, confirmed] { Answer(confirmed); });
        auto* text = b->Create<Label>("Caption", std::move(caption), 38);
        text->Stretch({-24, -12});
        text->color = ink;
        text->bestFit = true;
        return b;
    };
    confirm_ = button(kConfirm, Tr("Confirm"), kBlue, Color::White(), 165, true);
    cancel_ = button(kCancel, Tr("Cancel"), kGrey, kBlue, 65, false);
}

void StoreConfirmWindow::Answer(bool confirmed) {
    // Empty once an answer was given, so a second tap does nothing.
    if (!answer_) return;
    // Moved to a local first, because the callback must outlive the window's own removal below. A
    // moved-from std::function has no specified content, so it is also set to nullptr for the test
    // above to work.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (confirmed) {
        confirm_->interactable = false;
        cancel_->interactable = false;
        note_->SetText(Tr("Processing…"));
    } else {
        Destroy();
    }
    // Comes last and touches no member, so the callback is free to close the window.
    answer(confirmed);
}

}  // namespace pomerel
