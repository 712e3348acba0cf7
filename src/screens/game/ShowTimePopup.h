#pragma once

#include <functional>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// The strip shown while the moves left turn into rockets.  From level 6 on it can be skipped; the
// hint on the skip button goes once the player has skipped five times.  The back key does nothing.
class ShowTimePopup : public KelPopup {
public:
    ShowTimePopup();
    void Init(int level);
    std::string TypeName() const override { return "ShowTimePopup"; }
    void OnBackButtonPressed() override {}
    void OnClickSkip();

    std::function<void()> onSkip;
    Button* btnSkip;
    Label* txtSkip;
    bool isShowing = true;

protected:
    void OnShow() override;
};

}  // namespace pomerel
