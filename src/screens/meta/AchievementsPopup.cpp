/*
 * Fills the achievements panel with one cell per achievement and a line that sums them up. Load
 * sends the request to GameCenterManager, and its answer goes to Fill, which either reports the
 * failure or builds the cells.
 */
#include "screens/meta/AchievementsPopup.h"

#include <string>

#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Define.h"
#include "foundation/Translate.h"

namespace pomerel {

namespace {

// Puts the figure in place of the first "{0}", so translations can place it where their grammar
// needs it. A text without the mark comes back unchanged.
std::string WithFigure(std::string text, int figure) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, Define::numFormat(figure));
    return text;
}

}  // namespace

AchievementsPopup::AchievementsPopup()
    : GameServicePanel("AchievementsPopup", Tr("Achievements"), {640, 1000}, 330, -420) {}

void AchievementsPopup::Load() {
    GameCenterManager::Instance().LoadAchievements(WhileOpen(
        [this](bool ok, const std::vector<GameCenterManager::Achievement>& list) { Fill(ok, list); }));
}

// Adds cells and removes none, so it is meant to run once per panel.
void AchievementsPopup::Fill(bool ok, const std::vector<GameCenterManager::Achievement>& achievements) {
    if (!ok) {
        status_->SetText(Tr("The achievements cannot be reached now"));
        return;
    }
    int reached = 0;
    // Two columns of ten, levels 100 to 1000 on the left and 1100 to 2000 on the right.
    for (size_t i = 0; i < achievements.size(); ++i) {
        const auto& a = achievements[i];
        const bool done = a.progress >= 100;
        // The bool counts as 0 or 1.
        reached += done;
        auto* cell = frame_->Create<Image>("Achievement_" + std::to_string(a.level), "field");
        cell->size = {270, 60};
        // The place follows from the list's order: entry 0 is top left at y 260, entry 9 ends that
        // column at -316, and entry 10 starts the right one at 260 again.
        cell->position = {i < 10 ? -140.0f : 140.0f, 260.0f - 64.0f * static_cast<float>(i % 10)};
        cell->type = ImageType::Sliced;
        cell->SetBorder(24);
        if (done) cell->color = Color::Bytes(255, 236, 170);
        auto* star = cell->Create<Image>("Star", done ? "star" : "star_empty");
        star->size = {46, 46};
        star->position = {-100, 0};
        auto* text = cell->Create<Label>("Level", WithFigure(Tr("Level {0}"), a.level), 30);
        text->size = {180, 50};
        text->position = {25, 4};
        text->color = kInk;
        text->bestFit = true;
    }
    status_->SetText(WithFigure(Tr("{0} of 20 reached"), reached));
}

}  // namespace pomerel
