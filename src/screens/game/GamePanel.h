#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// The level screen's plain panel: a title, a text and one or two buttons, each with its action.  It
// says why a level could not be loaded.
class GamePanel : public KelPopup {
public:
    struct Choice {
        std::string buttonName;  // the automation's name for the button
        std::string caption;
        std::function<void()> action;  // runs after the panel has closed
    };

    GamePanel();
    // Fills the panel; `backChoice` is the choice the back key takes (-1: the back key does nothing).
    void Setup(std::string kind, std::string title, std::string text, std::vector<Choice> choices,
               int backChoice = -1);
    // A small panel that does not dim the board (show time, action-item hints).
    void SetCompact(bool compact);

    void OnBackButtonPressed() override;
    std::string TypeName() const override { return kind_; }
    void Choose(size_t index);

private:
    std::string kind_ = "GamePanel";
    std::vector<Choice> choices_;
    int backChoice_ = -1;
    Node* frame_ = nullptr;
    Node* backdrop_ = nullptr;
};

}  // namespace pomerel
