/*
 * Chooses cells for new pieces and covers, puts them on the board and times how they appear. A
 * predicate narrows the cells, a draw from the board's random source picks one where there is a
 * choice, and the board takes the new piece over before its view is touched. The board therefore
 * changes at once, while the picture is hidden and follows after the delay. No state is kept here:
 * goals, cells and random draws all belong to the PieceContext passed in.
 */
#include "obstacles/Spawning.h"

#include "board/BoardPresenter.h"
#include "board/Cell.h"
#include "board/PieceContext.h"
#include "board/SolidBlock.h"
#include "device/KelMisc.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/Bubble.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

namespace {

// A new piece sets off from this far below its cell's centre (the cover layer's offset).
constexpr Vector2 kBubbleOffset{0, -6};

// The result keeps the order of AllCells. Callers pick from it by a drawn index, so another order
// would give another cell for the same draw.
std::vector<Cell*> CellsWhere(PieceContext& board, bool (*test)(const Cell&)) {
    std::vector<Cell*> found;
    for (Cell& cell : board.AllCells()) {
        if (test(cell)) found.push_back(&cell);
    }
    return found;
}

// The old block of a cell a new piece takes: it fades out under the piece and goes.
void ShowBlockGo(SolidBlock* block, float delay) {
    // IsFree also accepts a cell without a block, so there may be nothing to fade.
    if (!block) return;
    // With a delay of 1 the fade starts at 1.5 and the view goes at 1.7, the moment a piece from
    // SendPiece lands (1 + 0.2 + 0.5).
    block->View().Play("Disappear", delay + 0.5);
    block->View().Remove(delay + 0.7);
}

}  // namespace

bool Spawning::IsFree(const Cell& cell) {
    if (cell.IsHole || cell.HasBlockObstacle() || cell.IsLocked()) return false;
    // Items are refused because the senders take away whatever block the cell holds.
    return !cell.Block || !cell.Block->IsItem();
}

bool Spawning::TakesBubble(const Cell& cell) {
    if (cell.IsHole || cell.HasCoverObstacle()) return false;
    if (!cell.HasBlockObstacle()) return true;
    const BlockObstacleImpl& obstacle = *cell.BlockObstacle;
    const ClearType clear = obstacle.ItemClearType();
    // An obstacle over several cells is refused whatever its clear type: a 2 x 2 toy box never
    // takes a bubble, a one-cell seal (Hit) does.
    return obstacle.Size() == Vector2Int{1, 1} &&
           (clear == ClearType::Hit || clear == ClearType::OpenHit || clear == ClearType::FallDown);
}

bool Spawning::MayMake(const PieceContext& board, MissionType goal) {
    // With a target of 10, nine made still allows one more and ten does not.
    return board.Made(goal) < board.LevelTarget(goal);
}

void Spawning::SleepWhenEnough(PieceContext& board, MissionType goal, float delay) {
    // The test is for equality, so it belongs after each single piece: with a target of 10 it
    // fires at 10, not at 9 or 11.
    if (board.LevelTarget(goal) == board.Made(goal)) board.SleepMakers(goal, delay);
}

bool Spawning::SendBubble(PieceContext& board, const Cell& from, float delay) {
    std::vector<Cell*> targets = CellsWhere(board, &TakesBubble);
    // Leaving here takes no random draw and changes nothing on the board.
    if (targets.empty()) return false;
    // The cell a shuffle would put first, with the same draws, without ordering the whole list.
    Cell& target = *targets[KelMisc::ShuffledFirst(targets.size(), board.Draws())];

    CoverObstacleImpl* bubble = board.PlaceCover(target, std::make_unique<Bubble>());
    const Vector2 start = Item::CellPosition(from.IndexX, from.IndexY) + kBubbleOffset;
    const Vector2 end = Item::CellPosition(target.IndexX, target.IndexY) + kBubbleOffset;
    // The bubble itself stands at its target from the start; only its view is set back to the
    // sender and flies.
    bubble->position = end;
    PieceView& view = bubble->View();
    view.Place(start);
    // Hidden at once and shown at `delay`, or it would be seen waiting at the sender's cell.
    view.SetVisible(false, 0);
    view.SetVisible(true, delay);
    view.Play("Bubble Crab", delay);
    view.MoveTo(end, 0.5, PieceEase::OutCubic, delay + 0.2);
    return true;
}

bool Spawning::SendPiece(PieceContext& board, const Cell& from, std::unique_ptr<BlockObstacleImpl> piece,
                         std::string_view appearState, float delay) {
    if (!piece) return false;
    std::vector<Cell*> targets = CellsWhere(board, &IsFree);
    if (targets.empty()) return false;
    Cell& target = *targets[KelMisc::ShuffledFirst(targets.size(), board.Draws())];

    // The old block leaves the cell before the obstacle is placed in it.
    ShowBlockGo(board.TakeBlock(target), delay);
    BlockObstacleImpl* made = board.PlaceObstacle(target, std::move(piece));
    // Read after placing, since the placed piece's own position is where the flight ends.
    const Vector2 end = made->position;
    PieceView& view = made->View();
    view.Place(Item::CellPosition(from.IndexX, from.IndexY));
    view.SetVisible(false, 0);
    view.MoveTo(end, 0.5, PieceEase::OutCubic, delay + 0.2);
    view.SetVisible(true, delay);
    view.Play(appearState, delay);
    return true;
}

// The square includes `at` itself, and no random draw is taken: each cell that passes TakesBubble
// gets a bubble.
int Spawning::BubblesAround(PieceContext& board, const Cell& at, float delay) {
    int made = 0;
    const Vector2 start = Item::CellPosition(at.IndexX, at.IndexY) + kBubbleOffset;
    for (int x = at.IndexX - 1; x <= at.IndexX + 1; ++x) {
        for (int y = at.IndexY - 1; y <= at.IndexY + 1; ++y) {
            Cell* cell = board.CellAt(x, y);
            // The null test comes first because the square can reach past the board's edge.
            if (!cell || !TakesBubble(*cell)) continue;
            CoverObstacleImpl* bubble = board.PlaceCover(*cell, std::make_unique<Bubble>());
            const Vector2 end = Item::CellPosition(x, y) + kBubbleOffset;
            bubble->position = end;
            PieceView& view = bubble->View();
            view.Place(start);
            view.SetVisible(false, 0);
            view.SetVisible(true, delay);
            // The flight starts at `delay` itself, without the 0.2 wait of SendBubble, and ends
            // 0.5 later.
            view.MoveTo(end, 0.5, PieceEase::OutCubic, delay);
            board.RaiseGoal(MissionType::Bubble, 1, delay);
            ++made;
        }
    }
    return made;
}

Cell* Spawning::FreeNeighbour(PieceContext& board, const Cell& cell) {
    CellsAround around = board.Neighbours(cell);
    std::vector<Cell*> next(around.begin(), around.end());
    // The shuffle comes before the test, so the first match in the new order is a random one among
    // the free neighbours.
    KelMisc::Shuffle(next, board.Draws());
    for (Cell* candidate : next) {
        if (IsFree(*candidate)) return candidate;
    }
    return nullptr;
}

Cell* Spawning::PlainBlockNeighbour(PieceContext& board, const Cell& cell) {
    CellsAround around = board.Neighbours(cell);
    std::vector<Cell*> next(around.begin(), around.end());
    KelMisc::Shuffle(next, board.Draws());
    for (Cell* candidate : next) {
        // Stricter than IsFree: a bubble rules the cell out here, and so does having no block at
        // all.
        if (candidate->IsHole || candidate->HasCoverObstacle() || candidate->HasBlockObstacle()) continue;
        if (candidate->Block && !candidate->Block->IsItem()) return candidate;
    }
    return nullptr;
}

void Spawning::GrowObstacle(PieceContext& board, const Cell& from, Cell& to,
                            std::unique_ptr<BlockObstacleImpl> piece, float delay) {
    // Tested before TakeBlock, so a null piece leaves the target's block in place.
    if (!piece) return;
    ShowBlockGo(board.TakeBlock(to), delay);
    BlockObstacleImpl* made = board.PlaceObstacle(to, std::move(piece));
    // The goal is asked of the placed piece, because `piece` was moved from above.
    board.RaiseGoal(made->Mission(), 1, delay);
    // The side it grew from: a piece further left grows rightwards, and so on.
    std::string_view state = "Mud_Top";
    // Later tests override earlier ones, so on a diagonal the row decides. From (2, 3) to (3, 3)
    // gives "Mud_Left", from (2, 3) to (2, 4) gives "Mud_Bottom"; "Mud_Top" stays when the source
    // has the higher row index in the same column.
    if (from.IndexX < to.IndexX) state = "Mud_Left";
    if (from.IndexX > to.IndexX) state = "Mud_Right";
    if (from.IndexY < to.IndexY) state = "Mud_Bottom";
    PieceView& view = made->View();
    view.SetVisible(false, 0);
    view.SetVisible(true, delay);
    view.Play(state, delay);
    // The drawing layers take the new piece in (a presentation matter: the move does not wait for it).
    board.Presenter().ArrangeSiblingIndex();
}

void Spawning::GrowCover(PieceContext& board, Cell& to, std::unique_ptr<CoverObstacleImpl> cover,
                         float delay) {
    if (!cover) return;
    CoverObstacleImpl* made = board.PlaceCover(to, std::move(cover));
    board.RaiseGoal(made->Mission(), 1, delay);
    board.Presenter().PlaySound("VINE", 0);
    PieceView& view = made->View();
    view.SetVisible(false, 0);
    view.SetVisible(true, delay);
    view.Play("Appear", delay);
    board.Presenter().ArrangeSiblingIndex();
}

}  // namespace pomerel
