#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "board/LevelTypes.h"

namespace pomerel {

class BlockObstacleImpl;
class Cell;
class CoverObstacleImpl;
class PieceContext;

// What the kinds that make, spread and move pieces share: the cells they may use, the choice of a
// target from the attempt's random source, and how a new piece arrives.  Every new piece goes
// through the board (PieceContext::PlaceObstacle / PlaceCover), which owns it and counts it.
class Spawning {
public:
    // A cell a maker or a spreading piece may take: no hole, no live block obstacle, no live cover
    // that holds its block, and empty or holding a plain block (not an item).  A bubble does not
    // stop it.
    static bool IsFree(const Cell& cell);
    // A cell that may take a bubble: no hole, no live cover, and no live block obstacle or a live
    // one-cell obstacle that can be cleared (Hit, OpenHit, FallDown).
    static bool TakesBubble(const Cell& cell);
    // Whether a maker may still make a piece for the goal: fewer have been made since the level
    // started than the level asks for (a level without the goal asks for none).
    static bool MayMake(const PieceContext& board, MissionType goal);
    // After a maker made one: once the count reaches the level's target, every maker of it sleeps.
    static void SleepWhenEnough(PieceContext& board, MissionType goal, float delay);

    // A bubble from `from` onto a random cell that takes one; false when there is none.
    static bool SendBubble(PieceContext& board, const Cell& from, float delay);
    // The piece from `from` onto a random free cell, replacing its block (which counts for nothing);
    // it appears with `appearState`.  False, and the piece is dropped, when no cell is free.
    static bool SendPiece(PieceContext& board, const Cell& from, std::unique_ptr<BlockObstacleImpl> piece,
                          std::string_view appearState, float delay);
    // Bubbles over every cell of the 3 x 3 square around `at` that takes one, each raising the
    // bubble goal (a sponge's death).  Returns how many.
    static int BubblesAround(PieceContext& board, const Cell& at, float delay);

    // The first free neighbour of the cell, the neighbours taken in a random order.
    static Cell* FreeNeighbour(PieceContext& board, const Cell& cell);
    // The first neighbour, in a random order, with a plain block and nothing else on it (no live
    // cover, no live block obstacle, no item).
    static Cell* PlainBlockNeighbour(PieceContext& board, const Cell& cell);
    // A block obstacle grows from `from` onto `to`: the block there goes, the goal of the piece rises
    // by one, and it appears from the side it came from ("Mud_Left" from a piece further left, ...).
    static void GrowObstacle(PieceContext& board, const Cell& from, Cell& to,
                             std::unique_ptr<BlockObstacleImpl> piece, float delay);
    // A cover grows over `to`: the goal of the cover rises by one, and it appears.
    static void GrowCover(PieceContext& board, Cell& to, std::unique_ptr<CoverObstacleImpl> cover,
                          float delay);
};

}  // namespace pomerel
