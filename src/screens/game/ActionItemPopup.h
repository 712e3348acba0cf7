#pragma once

#include "foundation/Enums.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

// The hint while an action item is armed: a strip above the item bar saying what the next tap
// does.  The level screen closes it; the back key is ignored.
class ActionItemPopup : public KelPopup {
public:
    explicit ActionItemPopup(UserItemType type);
    static void RegisterTemplates();
    static const char* TemplateOf(UserItemType type);
    std::string TypeName() const override { return "ActionItemPopup"; }
    void OnBackButtonPressed() override {}
};

}  // namespace pomerel
