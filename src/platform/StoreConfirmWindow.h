#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace pomerel {

// The sandbox store's own purchase dialogue, drawn above everything on the overlay layer as a
// real store's sheet is drawn above the game: the product, its price, and two buttons named for
// automation, "btnStoreConfirm" and "btnStoreCancel".  A dim backdrop takes every tap behind it.
// It answers once (true = confirmed).  Cancel removes it at once; after Confirm it stays, its
// buttons off and "Processing…" shown, until the store has answered and closes it (Close), so the
// game is not tapped while the purchase is under way.
class StoreConfirmWindow : public Node {
public:
    static constexpr const char* kName = "StoreConfirmWindow";
    static constexpr const char* kConfirm = "btnStoreConfirm";
    static constexpr const char* kCancel = "btnStoreCancel";

    // Opens the window on the overlay layer.
    static StoreConfirmWindow* Open(const std::string& title, const std::string& price,
                                    std::function<void(bool confirmed)> answer);

    StoreConfirmWindow(const std::string& title, const std::string& price,
                       std::function<void(bool confirmed)> answer);
    void Close() { Destroy(); }

    // A window closed another way (the overlay cleared at exit) answers nothing.
    ~StoreConfirmWindow() override = default;

private:
    void Answer(bool confirmed);

    std::function<void(bool)> answer_;
    class Label* note_ = nullptr;
    class Button* confirm_ = nullptr;
    class Button* cancel_ = nullptr;
};

}  // namespace pomerel
