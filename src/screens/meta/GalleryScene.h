#pragma once

#include "screens/meta/MetaScene.h"

namespace pomerel {

class GridList;

// A developers' scene (--scene Gallery): every picture of the game with its name, and buttons to
// the widget popup, the level map and the board.  The engine's smoke test draws it.
class GalleryScene : public MetaScene {
public:
    GalleryScene() : MetaScene("Gallery") {}
    void Build() override;

    void OnClickPopup();
    GridList* gallery = nullptr;

protected:
    void OnBack() override;
};

}  // namespace pomerel
