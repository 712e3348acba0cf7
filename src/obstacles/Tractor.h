#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A fixed 2 x 1 tractor of one colour.  Matches and items never hit it: it collects the plain blocks
// of its colour that break anywhere on the board, one fuel each, and once it holds its capacity
// (`health`) it drives along its row and clears it (Board::PerformTractor).
class Tractor : public BlockObstacleImpl {
public:
    Tractor(int capacity, int color) : BlockObstacleImpl(BlockLayerType::Tractor, capacity) {
        ColorIndex = color;
    }
    // Capacity from the level's "Health", colour from its "Color".
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    // Why a level cell cannot make a tractor (a colour outside 1 to 6, no capacity), or "".
    static std::string Problem(const LevelModel::CellModel& cell);
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Tractor>(*this); }

    Vector2Int Size() const override { return {2, 1}; }
    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::None; }
    ClearType ItemClearType() const override { return ClearType::ColorCollect; }
    int Score() const override { return 0; }
    void SetColor(int colorIndex) override;
    // A tractor has no idle feedback.
    void AnimateNothing() override {}

    bool TakesBrokenBlock(int color) const override;
    void CollectBlock(float arrival) override;
    bool ReadyToDrive() const override { return IsFull(); }
    float StartDrive() override;
    std::vector<std::pair<std::string, int>> State() const override;

    bool IsFull() const { return fuel >= health; }
    // Seconds until the last block sent to it arrives (0 once it has).
    float CollectDelay() const;

    int fuel = 0;
    bool isGoing = false;

private:
    // The virtual time at which the last block sent to it arrives.
    double collectUntil = 0;
};

}  // namespace pomerel
