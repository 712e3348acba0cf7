#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace pomerel {

// The sandbox store's own purchase dialogue, drawn above everything on the overlay layer as a
// real store's sheet is drawn above the game: the product, its price, and two buttons named for
// automation, "btnStoreConfirm" and "btnStoreCancel".  A dim backdrop takes every tap behind it.
// It answers once (true = confirmed) and removes itself.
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
    // A window closed another way (the overlay cleared at exit) answers nothing.
    ~StoreConfirmWindow() override = default;

private:
    void Answer(bool confirmed);

    std::function<void(bool)> answer_;
};

}  // namespace pomerel
