#pragma once

namespace pomerel {

// The steps at the end of a move, after the tractors and the rabbits, in the order the board runs
// them.  A piece says in which one it acts (BlockObstacleImpl::MoveEnd, CoverObstacleImpl::MoveEnd).
enum class MoveEndStep {
    None,
    SpreadBlock,  // one block obstacle grows onto a free neighbouring cell (mud)
    SpreadCover,  // one cover grows over a neighbouring plain block (vines)
    Warp,         // every piece of the step leaves its cell for a new free one (clovers)
};

}  // namespace pomerel
