#pragma once

#include <array>

#include "foundation/EventChannel.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {

class Image;

// Until the level screen is built: a 9 x 9 board of blocks that sway gently; a tapped block pops
// and a new one drops in.  Automation's tapcell reaches these cells.
class DemoBoardScene : public MetaScene {
public:
    DemoBoardScene() : MetaScene("Game") {}
    ~DemoBoardScene() override;
    void Build() override;
    void OnEnter() override;

    static constexpr float kCell = 68;
    // Taps the cell (x from the left, y from the bottom) through the real input path.
    bool TapCell(int x, int y);
    Node* board = nullptr;
    std::array<Image*, 81> blocks{};

protected:
    void OnBack() override;

private:
    void OnClickBlock(int index);
    void Sway(Image& block, int index);
};

}  // namespace pomerel
