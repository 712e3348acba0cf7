#pragma once

#include "screens/meta/MetaScene.h"

namespace pomerel {

class GridList;

// Until the title screen is built: a gallery of every picture of the game, each with its name, and
// buttons to the widget popup, the level map and the board.
class TitleScene : public MetaScene {
public:
    TitleScene() : MetaScene("Title") {}
    void Build() override;

    void OnClickPopup();
    GridList* gallery = nullptr;

protected:
    void OnBack() override;
};

}  // namespace pomerel
