#pragma once

#include "screens/meta/MetaScene.h"

namespace pomerel {

class GridList;

// Until the level map is built: the 2,000 levels in a recycling grid climbed from the bottom; any
// level starts the board.
class StageScene : public MetaScene {
public:
    StageScene() : MetaScene("Stage") {}
    void Build() override;
    GridList* map = nullptr;

protected:
    void OnBack() override;
};

}  // namespace pomerel
