/*
 * Flips the mole's state, setting the flag first because ShowLook picks the picture from it.
 */
#include "obstacles/Mole.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void Mole::SetOpen(bool isOpen) {
    isOpened = isOpen;
    View().Play(isOpen ? "Mole Open" : "Mole Close", 0);
    context->Presenter().PlaySound(isOpen ? "GOLD_CARROT_OPEN" : "GOLD_CARROT_CLOSE", 0);
    ShowLook(0);
}

}  // namespace pomerel
