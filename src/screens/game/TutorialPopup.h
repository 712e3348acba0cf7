#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// A page of a level's tutorial: a picture of what the level brings and a line about it.
class TutorialPopup : public KelPopup {
public:
    TutorialPopup(std::string title, std::string text, std::string picture);
    // The tutorial levels in order; the n-th uses the n-th page of TUTORIALS.  Level 1 has a second
    // page, TUTORIAL_1_2.
    static const std::vector<int>& Levels();
    // The template of a level's first page, empty when the level has none.
    static std::string TemplateOf(int level);
    static void RegisterTemplates();

    // Draws on the picture the parts of a piece the board draws in parts (the tractor's wheels), from
    // the board's picture of it.
    void AddParts(std::string_view boardPicture);

    // The first levels' pages let the player play on: no dimming, the page over the top of the
    // screen and the board's lower half free, so the first move can close it.
    void SetPlayThrough();

    std::string TypeName() const override { return "TutorialPopup"; }
    void OnBackButtonPressed() override { Close(); }
    void Close() override;

    std::function<void()> onClose;

protected:
    void OnShow() override;

private:
    void FitParts();
};

}  // namespace pomerel
