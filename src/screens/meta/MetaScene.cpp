/*
 * Routes the back key, asking the popup stack before the scene itself.
 */
#include "screens/meta/MetaScene.h"

#include "screens/meta/KelPopup.h"

namespace pomerel {

void MetaScene::OnBackKey() {
    if (KelPopup::GetPopupCount() > 0) {
        KelPopup::BackButtonPressed();
    } else {
        OnBack();
    }
}

}  // namespace pomerel
