#include "obstacles/Cuckoo.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void Cuckoo::Close() {
    if (Damaged > 0) return;
    // Only an open door shuts with a sound.
    if (isOpened) {
        View().Play("Cuckoo Close", 0);
        context->Presenter().PlaySound("CUCKOO_CLOSE", 0);
    }
    isOpened = false;
    ShowLook(0);
}

void Cuckoo::ShowOpen() {
    View().Play("Cuckoo Open", 0);
    context->Presenter().PlaySound("CUCKOO_OPEN", 0);
}

}  // namespace pomerel
