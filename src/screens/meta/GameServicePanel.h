#pragma once

#include <memory>
#include <string_view>

#include "engine/Geometry.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Label;

// What the leaderboard and achievement panels share: the frame with its title, a status line
// ("Loading…" until the game service answers), an OK and a close button, and a guard that lets an
// answer arriving after the panel closed find nothing to fill.
class GameServicePanel : public KelPopup {
public:
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickClose();

    static const Color kInk;  // the panels' text colour

protected:
    GameServicePanel(std::string name, std::string_view title, Vector2 frameSize, float statusY,
                     float buttonsY);
    void OnShow() override;
    // Asks the game service for what the panel lists (when it is shown).
    virtual void Load() = 0;
    // A callback that runs `fill` only while the panel is still open.
    template <class Fn>
    auto WhileOpen(Fn fill) {
        return [this, alive = std::weak_ptr<int>(alive_), fill](auto&&... answer) {
            if (!alive.expired() && !IsClosed()) fill(answer...);
        };
    }

    Node* frame_ = nullptr;
    Label* status_ = nullptr;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel
