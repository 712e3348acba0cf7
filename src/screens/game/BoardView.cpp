/*
 * Puts a board on screen as engine nodes and passes the model's requests for effects, sounds and
 * move counts on to whatever plays them. The constructor makes one root with a layer per purpose;
 * Build then fills in tiles, touch buttons and the outline, and CreateView adds an image for a
 * single piece. Effects and trails go to a BoardEffects working in the effect layer, while sounds
 * and move counts leave through callbacks that may be unset. Taps by cell or cursor go through the
 * scene's input, aimed at the cell's button. While logTweens is set, movements and trails are also
 * recorded in tweenLog.
 */
#include "screens/game/BoardView.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/SolidBlock.h"
#include "engine/FocusFrame.h"
#include "engine/Image.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"
#include "screens/game/CellButton.h"
#include "screens/game/GameArt.h"
#include "screens/game/PieceArt.h"
#include "screens/game/PieceNodeView.h"

namespace pomerel {

namespace {
constexpr float kCell = Item::kCellSize;

// Maps a board-local coordinate to the nearest cell index, with the centre of cell 4 at zero: two
// cell sizes to the left gives -2 + 4 = 2. The result is not clamped, so a target outside the grid
// yields an index below 0 or above 8.
int CellOf(float coordinate) {
    return static_cast<int>(std::lround(coordinate / kCell)) + 4;
}

Node* Layer(Node& root, const char* name) {
    auto* layer = root.Create<Node>(name);
    layer->size = {kCell * 9, kCell * 9};
    return layer;
}
}  // namespace

BoardView::BoardView(Node& parent) {
    auto* root = parent.Create<Node>("Board");
    root->size = {kCell * 9, kCell * 9};
    root_ = root;
    outlineLayer_ = Layer(*root, "OutlineLayer");
    cellLayer_ = Layer(*root, "CellLayer");
    // Pieces waiting above the board for a refill, and pieces falling in, show only inside the grid.
    blockLayer_ = Layer(*root, "BlockLayer");
    blockLayer_->mask = true;
    coverLayer_ = Layer(*root, "CoverLayer");
    effectLayer_ = Layer(*root, "EffectLayer");
    touchLayer_ = Layer(*root, "TouchLayer");
    Node* cursor = CreateFocusFrame(*Layer(*root, "CursorLayer"), "Cursor", -9);
    cursor->size = {kCell, kCell};
    // Hidden until MoveCursor first places it, so the frame does not show before the cursor is
    // used.
    cursor->active = false;
    cursor_ = cursor;
    // Comes after the layers because it dereferences the effect layer.
    effects_ = std::make_unique<BoardEffects>(*effectLayer_.Get(), *this);
}

BoardView::~BoardView() {
    // At once, not at the end of the step: the effects' timed calls are bound to these nodes and must
    // never outlive the view they call into.
    if (Node* root = root_.Get()) root->DestroyImmediate();
}

double BoardView::Now() const {
    return Timeline::Main().Now();
}

void BoardView::Build(Board& board) {
    if (Node* root = root_.Get()) root->position = board.Position();
    BuildCells(board);
    BuildOutline(board);
}

void BoardView::BuildCells(Board& board) {
    // Starts with 81 empty references; a hole keeps its empty one, which is how TapCell knows
    // there is nothing to tap there.
    cellButtons_.assign(81, {});
    for (Cell& cell : board.cells) {
        if (cell.IsHole) continue;
        const Vector2 at = Item::CellPosition(cell.IndexX, cell.IndexY);
        // A soft checker of the one cell picture, so the eye finds rows and columns.
        auto* tile = cellLayer_->Create<Image>("Cell", GameArt::CellSprite());
        tile->color = GameArt::CellShade(cell.IndexX, cell.IndexY);
        tile->size = {kCell, kCell};
        tile->position = at;
        auto* button = touchLayer_->Create<CellButton>(board, cell);
        button->size = {kCell, kCell};
        button->position = at;
        // Row by row, nine to a row: x 3, y 2 is entry 21. TapCell reads with the same formula, so
        // the two must change together.
        cellButtons_[static_cast<size_t>(cell.IndexX + 9 * cell.IndexY)] = button;
    }
}

void BoardView::BuildOutline(Board& board) {
    // The frame is a white rim with a darker line on it (the house outline), along the cell edges the
    // board marked, with a round joint at every corner it marked, so straight runs, outer and inner
    // corners and diagonal joints all meet cleanly.
    struct Stroke {
        float width;
        Color color;
        int sortOrder;
    };
    // The sort orders put every line above every rim, so the rim of a neighbouring stretch cannot
    // cut across a line already drawn.
    const Stroke strokes[] = {{9, GameArt::OutlineRim(), 2}, {3, GameArt::OutlineLine(), 3}};
    Node* layer = outlineLayer_.Get();
    for (const CellBorder& border : board.cellBorders) {
        const Vector2 at = Item::CellPosition(border.IndexX, border.IndexY);
        for (int slot = 1; slot <= 9; ++slot) {
            const auto direction = static_cast<Direction>(slot);
            const Border shape = border.Get(direction);
            if (shape == Border::None || shape == Border::Center ||
                border.removed[static_cast<size_t>(slot - 1)]) {
                continue;
            }
            // Slots run 1 to 9 in rows of three. Slot 6 gives col 1, row 0, so its point lies half
            // a cell to the right of the centre, on the cell's right edge.
            const int col = (slot - 1) % 3 - 1, row = (slot - 1) / 3 - 1;  // -1, 0, 1 across and up
            const Vector2 point{at.x + col * kCell / 2, at.y + row * kCell / 2};
            for (const Stroke& stroke : strokes) {
                auto* piece = layer->Create<Image>("Outline");
                piece->color = stroke.color;
                piece->sortOrder = stroke.sortOrder;
                piece->position = point;
                // Both offsets set means a corner, drawn as a disc as wide as the stroke; only row
                // set means a horizontal edge; otherwise the edge is vertical.
                if (col != 0 && row != 0) {
                    piece->sprite = "game/disc";
                    piece->size = {stroke.width, stroke.width};
                } else if (row != 0) {
                    piece->size = {kCell, stroke.width};
                } else {
                    piece->size = {stroke.width, kCell};
                }
            }
        }
    }
}

std::unique_ptr<PieceView> BoardView::CreateView(Item& piece) {
    const PieceKind kind = piece.Kind();
    // Art is chosen by colour for a block and by remaining health for the other layers.
    const int entry = kind.layer == PieceKind::Layer::Block ? piece.ColorIndex : kind.health;
    std::optional<PieceArt> art = PieceArt::For(kind, entry);
    if (!art) {
        // A kind the game has no art for yet: a plain crate of its size, named once in the log.
        ReportMissing(kind.name);
        art = PieceArt::For(
            {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Box), "Box", kind.size, 1}, 1);
        // The crate stands in for the art only; a cover must still go to the cover layer, not
        // among the masked blocks.
        art->coverLayer = kind.layer == PieceKind::Layer::Cover;
    }
    Node* layer = art->coverLayer ? coverLayer_.Get() : blockLayer_.Get();
    // The layer is held weakly, so a caller gets null once the board's nodes are gone.
    if (!layer) return nullptr;
    auto* image = layer->Create<Image>("Piece", art->sprite);
    image->size = art->size;
    image->position = piece.position;
    image->sortOrder = NextSortOrder();
    return std::make_unique<PieceNodeView>(*this, *image);
}

void BoardView::ShowEffect(std::string_view name, Vector2 position, int color, double delay) {
    effects_->Show(name, position, color, delay);
}

void BoardView::PlaySound(std::string_view name, double delay) {
    if (onSound) onSound(name, delay);
}

void BoardView::PlayChainedSound(std::string_view name, double delay) {
    // Without a handler for chained sounds, the sound is played as an ordinary one.
    if (!onChainedSound) return PlaySound(name, delay);
    onChainedSound(name, delay);
}

void BoardView::ShowTrail(std::string_view name, Vector2 from, Vector2 to, double duration, double delay) {
    // Fixed at the request, not when the trail sets off, and a negative delay counts as none. At
    // time 10 with delay 0.5 and duration 0.4, the log reads 10.5 to 10.9.
    const double start = Now() + std::max(0.0, delay);
    const std::string trail(name);
    effects_->Trail(name, from, to, duration, delay, [this, trail, from, to, start, duration](Node* node) {
        LogTrail(trail, from, to, start, start + duration, node);
    });
}

void BoardView::ShowColoredTrail(std::string_view name, Vector2 from, Vector2 to, int color, double duration,
                                 double delay) {
    const double start = Now() + std::max(0.0, delay);
    const std::string trail(name);
    effects_->Trail(name, from, to, duration, delay,
                    [this, trail, from, to, start, duration, color](Node* node) {
                        // A block on its way to its tractor: its own colour, shrinking to half as it flies.
                        if (auto* image = dynamic_cast<Image*>(node))
                            image->color = GameArt::BlockColor(color);
                        Tweens::Scale(*node, 0.5f, duration);
                        LogTrail(trail, from, to, start, start + duration, node);
                    });
}

void BoardView::ShowMoveCount(int moves, double delay) {
    if (!onMoveCount) return;
    if (delay <= 0) {
        onMoveCount(moves);
        return;
    }
    // The timed call holds its own copy of the callback, so it does not touch this view when it
    // fires.
    auto show = onMoveCount;
    Timeline::Main().After(delay, [show, moves] { show(moves); });
}

bool BoardView::TapCell(int x, int y) {
    if (x < 0 || x > 8 || y < 0 || y > 8 || cellButtons_.empty()) return false;
    Node* button = cellButtons_[static_cast<size_t>(x + 9 * y)].Get();
    if (!button) return false;
    SceneDirector& director = SceneDirector::Instance();
    // Brings positions up to date before the button's centre is read, or the tap could land where
    // the button used to be.
    director.Layout();
    director.Input().Tap(button->WorldCenter(), Now());
    // True means a tap was sent, not that the board acted on it.
    return true;
}

void BoardView::MoveCursor(int dx, int dy) {
    Node* cursor = cursor_.Get();
    if (!cursor) return;
    cursorX_ = std::clamp(cursorX_ + dx, 0, 8);
    cursorY_ = std::clamp(cursorY_ + dy, 0, 8);
    cursor->active = true;
    cursor->position = Item::CellPosition(cursorX_, cursorY_);
}

bool BoardView::TapCursor() {
    // A zero step moves nothing but makes the cursor visible, so the player sees which cell is
    // tapped.
    MoveCursor(0, 0);
    return TapCell(cursorX_, cursorY_);
}

// Takes the node's present position as the start, so it must be called before the node is moved.
// Without a node, start and target are the same.
void BoardView::LogTween(std::string_view kind, Node* node, Vector2 target, double start, double end) {
    LogTween(kind, node, node ? node->position : target, target, start, end);
}

void BoardView::LogTween(std::string_view kind, Node* node, Vector2 from, Vector2 target, double start,
                         double end) {
    if (logTweens) {
        tweenLog.push_back(
            {std::string(kind), {}, CellOf(target.x), CellOf(target.y), start, end, node, target, from});
    }
}

void BoardView::LogStop(Node* node) {
    if (!logTweens || !node) return;
    const double now = Now();
    for (auto& r : tweenLog) {
        // Marks each unfinished movement of this node; the small tolerance keeps one ending right
        // now counted as complete. Trails are left alone.
        if (r.node.Get() == node && r.end > now + 1e-9 && r.kind != "trail") r.stopped = true;
    }
}

void BoardView::LogTrail(std::string_view name, Vector2 from, Vector2 target, double start, double end,
                         Node* node) {
    if (logTweens) {
        tweenLog.push_back(
            {"trail", std::string(name), CellOf(target.x), CellOf(target.y), start, end, node, target, from});
    }
}

void BoardView::ReportMissing(std::string_view what) {
    // The insert succeeds only the first time a name is seen, which keeps a repeated kind from
    // flooding the log.
    if (reported_.emplace(what).second) Log::Error(Log::Text("No board art for : ", what));
}

std::vector<Node*> BoardView::Trails() const {
    std::vector<Node*> out;
    if (Node* layer = effectLayer_.Get()) {
        for (const auto& child : layer->Children()) {
            // A node already destroyed may still be listed among the children, so it is skipped.
            // The pointers returned do not keep their nodes alive.
            if (child->name == "Trail" && !child->IsDestroyed()) out.push_back(child.get());
        }
    }
    return out;
}

}  // namespace pomerel
