// The action items used on the board: hammer, horizontal and vertical sweeps.
#include "items/ItemFiring.h"

namespace pomerel {

void ItemFiring::SweepActionItem() {
    BoardPresenter& show = board.Presenter();
    const Vector2 at = from;
    // The sweepers run along the screen's middle line: world 0 across the line, which in the board's
    // own units is minus the board's offset (the board is centred on its playable cells).
    const Vector2 middle = board.Position() * -1.0f;
    switch (board.ActiveActionItem) {
        case UserItemType::Vertical:
            show.PlaySound("A_ROCKET", D + 0.4);
            show.ShowEffect("GAME_ACTION_ITEM_VERTICAL", {at.x, middle.y}, 0, D);
            for (int y = 0; y < 9; ++y) Sweep(board.GetCell(origin.IndexX, y), 0.53f + 0.061f * (y - 1));
            Raise(D + 0.9f);
            break;
        case UserItemType::Horizontal:
            show.PlaySound("A_ROCKET", D + 0.4);
            show.ShowEffect("GAME_ACTION_ITEM_HORIZONTAL", {middle.x, at.y}, 0, D);
            for (int x = 0; x < 9; ++x) Sweep(board.GetCell(x, origin.IndexY), 0.4f + 0.065f * x);
            Raise(D + 1.1f);
            break;
        case UserItemType::Hammer:
            show.PlaySound("A_HAMMER_FLY", D + 0.2);
            show.PlaySound("A_HAMMER_2", D + 1.5);
            show.PlaySound("A_HAMMER", D + 1.8);
            show.ShowEffect("GAME_ACTION_ITEM_HAMMER", at, 0, D);
            Sweep(&origin, 1.8f);
            board.Later(1.65f, [&b = board] { b.ShakeByHammer.Raise(); });
            Raise(D + 2.0f);
            break;
        default:
            break;
    }
}

}  // namespace pomerel
