#pragma once

#include <string_view>

#include "foundation/Vector.h"

namespace pomerel {

// The eases the board asks its pieces to move with (named apart from the engine's tween curves, which
// the level screen's view maps these onto).
enum class PieceEase { Linear, InBack, OutCubic, BlockDown };

// What the model may ask of one piece's picture.  Every call says when it should show, as a delay from
// now; the model never waits for it.  The game's board view implements it with engine nodes and
// tweens; headless, a piece has no view and its calls go to a null view.
class PieceView {
public:
    virtual ~PieceView() = default;

    // Plays a named animation state ("Nothing", "Disappear", "Chick Egg", ...).
    virtual void Play(std::string_view /*state*/, double /*delay*/) {}
    // Shows picture `entry` (counted from 1) of the named sprite list, or the named picture when 0.
    virtual void SetSprite(std::string_view /*sprite*/, int /*entry*/, double /*delay*/) {}
    // Writes the number a piece shows on itself (a basket's counter).
    virtual void ShowCounter(int /*value*/, double /*delay*/) {}
    // Places the piece at a board-local position at once, stopping any movement.
    virtual void Place(Vector2 /*position*/) {}
    // Moves the piece to a board-local position.
    virtual void MoveTo(Vector2 /*target*/, double /*duration*/, PieceEase /*ease*/, double /*delay*/) {}
    // The landing bump after a fall: a vertical bounce of `bump` units over 0.4 s.
    virtual void Land(float /*bump*/, double /*delay*/) {}
    virtual void SetVisible(bool /*visible*/, double /*delay*/) {}
    // Shows or hides the glow of items that touch other items.
    virtual void SetConnected(bool /*connected*/) {}
    virtual void BringToFront() {}
    // Takes the picture off the board.
    virtual void Remove(double /*delay*/) {}
};

}  // namespace pomerel
