#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Label;

namespace Korvanta {

// The credits: the studio's people and a thank-you to the players who support the game, titled in
// the device's language.  When the screen turns between portrait and landscape the list fades in
// again and is laid out anew for the new shape.
class SupporterPanel : public KelPopup {
public:
    SupporterPanel();

    // The four titles for a system language ("French", "Japanese", …; any other: English).
    static std::array<std::string_view, 4> TitlesFor(std::string_view language);

    void Close() override;
    void OnBackButtonPressed() override { Close(); }
    std::string TypeName() const override { return "SupporterPanel"; }

    bool lastOrientation = false;  // true: landscape
    Label* txtTitle1 = nullptr;
    Label* txtTitle2 = nullptr;
    Label* txtTitle3 = nullptr;
    Label* txtTitle4 = nullptr;
    Node* rtPopup = nullptr;
    Node* contents = nullptr;
    Node* canvasGroup = nullptr;

protected:
    void OnShow() override;

private:
    Task coWatchOrientation();
    void LayoutContents();
    TaskRunner runner_;
};

}  // namespace Korvanta
}  // namespace pomerel
