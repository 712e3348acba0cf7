#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardPresenter.h"
#include "board/PieceView.h"
#include "engine/Node.h"
#include "screens/game/BoardEffects.h"

namespace pomerel {

class Board;
class Cell;
class Item;

// The board on the level screen: the cells, the outline, every piece's picture and the effects,
// drawn from what the model asks through BoardPresenter and the pieces' views.  Layers, bottom to
// top: outline, cells, blocks (blocks, block obstacles), covers (bubbles, jails), effects, and an
// invisible layer of cell buttons that turns taps into the board's OnCellTouched.
class BoardView : public BoardPresenter {
public:
    // Makes the board's node under `parent`; it lives as long as the parent keeps it.
    explicit BoardView(Node& parent);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // After Board::StartGame: places the board, lays the cells and draws the outline.
    void Build(Board& board);

    std::unique_ptr<PieceView> CreateView(Item& piece) override;
    void ShowEffect(std::string_view name, Vector2 position, int color, double delay) override;
    void PlaySound(std::string_view name, double delay) override;
    void PlayChainedSound(std::string_view name, double delay) override;
    void ShowTrail(std::string_view name, Vector2 from, Vector2 to, double duration, double delay) override;
    void ShowColoredTrail(std::string_view name, Vector2 from, Vector2 to, int color, double duration,
                          double delay) override;
    void ShowMoveCount(int moves, double delay) override;

    // The screen writes the moves-left label when show time counts down.
    std::function<void(int moves)> onMoveCount;
    // Sounds go here (the screen sends them to the sound service); none plays when unset.
    std::function<void(std::string_view name, double delay)> onSound;
    // Sounds that may ring again at once; played as the others when unset.
    std::function<void(std::string_view name, double delay)> onChainedSound;

    // Taps the cell through the real input path (automation); false when there is no such cell.
    bool TapCell(int x, int y);

    // Keyboard play: a cursor over the cells, starting in the middle and shown from the first key.
    // It moves over the whole 9 x 9 grid (holes too, so crossing a gap is one key a cell) and taps
    // what it frames; a tap on a hole does nothing.
    void MoveCursor(int dx, int dy);
    bool TapCursor();
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    Node* Cursor() const { return cursor_.Get(); }

    Node* Root() const { return root_.Get(); }
    Node* BlockLayer() const { return blockLayer_.Get(); }
    Node* EffectLayer() const { return effectLayer_.Get(); }
    Node* CoverLayer() const { return coverLayer_.Get(); }

    // Every movement the view starts, with its virtual start and end times: the tests read these
    // against the board's recording.
    struct TweenRecord {
        std::string kind;  // "fall", "land", "move", "trail"
        std::string name;  // the trail's template
        int x, y;          // the cell of the target
        double start, end;
        WeakNode<Node> node;   // the piece or trail that moves
        Vector2 to;            // where it ends, in board units
        Vector2 from;          // where it was when asked
        bool stopped = false;  // a later movement of the same picture cut it short
    };
    bool logTweens = false;
    std::vector<TweenRecord> tweenLog;
    void LogTween(std::string_view kind, Node* node, Vector2 target, double start, double end);
    void LogTween(std::string_view kind, Node* node, Vector2 from, Vector2 target, double start, double end);
    // A picture's movements still under way are cut short (a new fall replaces them).
    void LogStop(Node* node);
    void LogTrail(std::string_view name, Vector2 from, Vector2 target, double start, double end, Node* node);

    double Now() const;
    int NextSortOrder() { return ++sortCounter_; }
    // A picture the game has no art for: logged once per name.
    void ReportMissing(std::string_view what);
    // The live trail nodes (tests follow them).
    std::vector<Node*> Trails() const;

private:
    void BuildCells(Board& board);
    void BuildOutline(Board& board);

    WeakNode<Node> root_;
    WeakNode<Node> outlineLayer_, cellLayer_, blockLayer_, coverLayer_, effectLayer_, touchLayer_;
    std::vector<WeakNode<Node>> cellButtons_;
    WeakNode<Node> cursor_;
    int cursorX_ = 4, cursorY_ = 4;
    std::unique_ptr<BoardEffects> effects_;
    std::set<std::string, std::less<>> reported_;
    int sortCounter_ = 0;
};

}  // namespace pomerel
