#include "obstacles/CarrotCase.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void CarrotCase::Close() {
    if (Damaged > 0) return;
    // Only a case that was open shuts with a sound.
    if (isOpened) {
        View().Play("CarrotBox Close", 0);
        context->Presenter().PlaySound("GRAPE_BOX_1", 0);
    }
    isOpened = false;
    ShowLook(0);
}

void CarrotCase::ShowOpen() {
    View().Play("CarrotBox Open", 0);
    context->Presenter().PlaySound("GRAPE_BOX_1", 0);
}

}  // namespace pomerel
