#pragma once

#include "screens/meta/KelPopup.h"

namespace pomerel {

class Image;
class Label;

// The popup of the sprite gallery: shows what the widgets do (a counting coin label, a filling
// bar, colour tags, the fallback scripts, a switch and a text field) until the real popups exist.
class DemoPopup : public KelPopup {
public:
    DemoPopup();
    std::string TypeName() const override { return "DemoPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickClose();

    Label* txtCoin;
    Image* fill;

protected:
    void OnShow() override;
};

}  // namespace pomerel
