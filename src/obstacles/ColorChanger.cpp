/*
 * Cycles the piece through the level's usable colours: Placed picks a starting one, while
 * EndOfMove chooses the next and hands it to SetColor, which stores and shows it.
 */
#include "obstacles/ColorChanger.h"

#include <algorithm>

#include "board/BoardPresenter.h"

namespace pomerel {

void ColorChanger::SetColor(int colorIndex) {
    ColorIndex = colorIndex;
    View().Play("Chameleon", 0);
    View().SetSprite("obstacleChameleon", colorIndex, 0);
    context->Presenter().PlaySound("COLOR_CHANGER", 0);
}

void ColorChanger::Placed() {
    // A copied chameleon keeps the colour it wears.
    if (ColorIndex == 0) {
        const std::vector<int> colors = context->UsableColors();
        if (!colors.empty()) ColorIndex = colors.front();
    }
    View().SetSprite("obstacleChameleon", ColorIndex, 0);
}

void ColorChanger::EndOfMove() {
    const std::vector<int> colors = context->UsableColors();
    if (colors.empty()) return;
    const auto own = std::find(colors.begin(), colors.end(), ColorIndex);
    // A colour missing from the list also restarts at the front; with {1, 3, 5}, 3 gives 5 and 5
    // gives 1.
    const auto next = own == colors.end() || own + 1 == colors.end() ? colors.begin() : own + 1;
    SetColor(*next);
}

}  // namespace pomerel
