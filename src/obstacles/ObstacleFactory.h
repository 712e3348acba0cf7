#pragma once

#include <memory>
#include <string>

#include "board/LevelTypes.h"
#include "foundation/Vector.h"

namespace pomerel {

class BlockObstacleImpl;
class CoverObstacleImpl;

// Makes the obstacle pieces a level names.  Each kind registers its maker in ObstacleFactory.cpp
// with one line; the board asks only here, never for a kind by name.
class ObstacleFactory {
public:
    // The block obstacle of a level cell, or nullptr when the layer is not an obstacle kind the
    // game has (yet).
    static std::unique_ptr<BlockObstacleImpl> MakeBlockObstacle(BlockLayerType type,
                                                                const LevelModel::CellModel& cell);
    static bool HasBlockObstacle(BlockLayerType type);
    // Why the level cell cannot make its obstacle (an option out of range), or "" when it can.
    static std::string Problem(BlockLayerType type, const LevelModel::CellModel& cell);
    // The cover of a level cell, or nullptr for None and kinds the game does not have (yet).
    static std::unique_ptr<CoverObstacleImpl> MakeCover(CoverLayerType type,
                                                        const LevelModel::CellModel& cell);
    static bool HasCover(CoverLayerType type);
    // The footprint of a kind in cells (2 x 2 for the large ones, 2 x 1 for the tractor).
    static Vector2Int SizeOf(BlockLayerType type);
    // The obstacle kind a column generates for a ratio key (and its colour for coloured balloons);
    // None for the plain colours and NoBlock.
    static BlockLayerType LayerOf(GeneratableBlockType kind, int* color = nullptr);
    // Whether the layer names an obstacle (rather than a block, an item or nothing).
    static bool IsObstacleLayer(BlockLayerType type);
    // Whether a cell of that layer is left empty when the board is built, because another piece's
    // placement fills it (the large doll's cells).
    static bool LeavesCellEmpty(BlockLayerType type) { return type == BlockLayerType::BunnyDollL; }
};

}  // namespace pomerel
