/*
 * Builds the same doll whatever the level's cell holds.
 */
#include "obstacles/Doll.h"

namespace pomerel {

std::unique_ptr<BlockObstacleImpl> Doll::Make(const LevelModel::CellModel& /*cell*/) {
    return std::make_unique<Doll>();
}

}  // namespace pomerel
