#pragma once

#include "screens/meta/KelPopup.h"

namespace pomerel {

// After the last level: thanks, two more games of ours, and back to the map.
class LevelEndPopup : public KelPopup {
public:
    LevelEndPopup();
    std::string TypeName() const override { return "LevelEndPopup"; }
    void OnBackButtonPressed() override { OnClickOk(); }
    void OnClickGame1();
    void OnClickGame2();
    void OnClickOk();

protected:
    void OnShow() override;
};

}  // namespace pomerel
