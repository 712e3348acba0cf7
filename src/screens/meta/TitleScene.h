#pragma once

#include <functional>

#include "screens/meta/MetaScene.h"

namespace pomerel {

class GridList;

// Until the title screen is built: a gallery of every picture of the game, each with its name, and
// buttons to the widget popup, the level map and the board.
class TitleScene : public MetaScene {
public:
    TitleScene() : MetaScene("Title") {}
    void Build() override;
    void OnEnter() override;

    void OnClickPopup();
    void OnClickAdmin();
    GridList* gallery = nullptr;

    // Whether the player is an administrator (the administrators' button shows only then); the
    // program that has the account's services sets it.
    static std::function<bool()>& IsAdmin();

protected:
    void OnBack() override;
};

}  // namespace pomerel
