#pragma once

#include <memory>
#include <string_view>

#include "foundation/Vector.h"

namespace pomerel {

class Item;
class PieceView;
class CellBorder;

// Everything the board shows that is not a piece's own picture: effects by template name, sounds by
// name, trails, and the pieces' views.  All calls carry a delay from now and return at once; the
// model has already changed when they are made.  The default does nothing (the simulator); the
// recorder writes every call down (tests); the game's board view draws them.
class BoardPresenter {
public:
    virtual ~BoardPresenter() = default;

    // A view for a new piece, or none when nothing is drawn.
    virtual std::unique_ptr<PieceView> CreateView(Item& /*piece*/) { return nullptr; }
    // An effect template ("EFFECT_BOMB", ...) at a board-local position, tinted with a colour (0 none).
    virtual void ShowEffect(std::string_view /*name*/, Vector2 /*position*/, int /*color*/,
                            double /*delay*/) {}
    virtual void PlaySound(std::string_view /*name*/, double /*delay*/) {}
    // A trail effect flying from one board-local position to another along the curved path.
    virtual void ShowTrail(std::string_view /*name*/, Vector2 /*from*/, Vector2 /*to*/, double /*duration*/,
                           double /*delay*/) {}
    // The moves-left counter, written by show time.
    virtual void ShowMoveCount(int /*moves*/, double /*delay*/) {}
    // Restores the drawing order of the pieces (later cells in front).
    virtual void ArrangeSiblingIndex() {}
    // A sound that may ring again at once, every time (a carrot pulled, a block leaving a basket).
    virtual void PlayChainedSound(std::string_view name, double delay) { PlaySound(name, delay); }
    // A trail tinted with a colour (a block flying to its tractor); by default the plain trail.
    virtual void ShowColoredTrail(std::string_view name, Vector2 from, Vector2 to, int /*color*/,
                                  double duration, double delay) {
        ShowTrail(name, from, to, duration, delay);
    }
};

}  // namespace pomerel
