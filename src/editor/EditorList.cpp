/*
 * Shows the level slots in a scrolling grid and reports the one tapped. OnClickRefresh empties the
 * list, signs in if there is no session token and then runs LoadList, whose callback stores the
 * slots in levels_ and gives the grid its count; the grid's fill function reads levels_ by index.
 * The constructor loads nothing, so the list stays empty until OnClickRefresh is called.
 */
#include "editor/EditorList.h"

#include "editor/EditorLevelList.h"
#include "editor/EditorServer.h"
#include "engine/Button.h"
#include "engine/GridList.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/SettingsStore.h"
#include "foundation/Translate.h"
#include "net/SyncManager.h"
#include "screens/game/GameArt.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

namespace {

constexpr Color kSaved = Color::Bytes(60, 200, 90);
// A level with more goals shows its first four only.
constexpr int kGoalIcons = 4;

}  // namespace

EditorList::EditorList() : KelPopup("EditorList") {
    Node* frame = BuildFrame(Tr("Levels"), {680, 1120});
    scroll_ = frame->Create<GridList>(
        "Scroll",
        [] {
            auto cell = std::make_unique<Button>("EditorListCell", "cell");
            auto* number = cell->Create<Label>("Number", "", 26);
            number->size = {110, 34};
            number->position = {0, 18};
            for (int i = 0; i < kGoalIcons; ++i) {
                auto* icon = cell->Create<Image>("Goal_" + std::to_string(i));
                icon->size = {24, 24};
                // The four icons are centred on the cell, at x = -39, -13, 13 and 39.
                icon->position = {-39.f + 26.f * static_cast<float>(i), -22};
                icon->preserveAspect = true;
            }
            return cell;
        },
        [this](int index, Node& cell) {
            // The index is not checked here, so the count given to the grid must never exceed
            // levels_.size().
            const LevelListModel& slot = levels_[static_cast<size_t>(index)];
            const int level = index + 1;
            cell.name = "EditorListCell_" + std::to_string(level);
            auto* number = static_cast<Label*>(cell.Find("Number"));
            number->SetText(std::to_string(level));
            const bool saved = EditorLevelList::IsSaved(slot);
            number->color = saved ? kSaved : Color::White();
            std::vector<LevelModel::MissionType> goals;
            if (saved) {
                for (const auto& [type, count] : slot.missions) goals.push_back(type);
            }
            for (int i = 0; i < kGoalIcons; ++i) {
                auto* icon = static_cast<Image*>(cell.Find("Goal_" + std::to_string(i)));
                // Icons beyond the slot's goals are switched off explicitly, because the cell may
                // have been filled before for a level with more of them.
                icon->active = static_cast<size_t>(i) < goals.size();
                if (icon->active) icon->sprite = GameArt::MissionSprite(goals[static_cast<size_t>(i)]);
            }
            auto& button = static_cast<Button&>(cell);
            // Without this, a cell filled a second time would also report the level it showed
            // earlier.
            button.RemoveAllListeners();
            button.AddListener([this, level] { OnLevelClicked(level); });
        });
    scroll_->Stretch({-40, -200});
    scroll_->position = {0, -20};
    scroll_->columns = 5;
    scroll_->cellSize = {120, 90};
    scroll_->spacing = {6, 6};
    auto* refresh = AddButton(*frame, "btnRefresh", "button_green", Tr("Refresh"), {-150, -500}, {220, 80});
    refresh->AddListener([this] { OnClickRefresh(); });
    auto* close = AddButton(*frame, "btnClose", "button_orange", Tr("Close"), {150, -500}, {220, 80});
    close->AddListener([this] { Close(); });
}

void EditorList::OnClickRefresh() {
    levels_.clear();
    scroll_->SetCount(0);
    // Lets the login reply notice that the popup is gone before it touches `this`.
    auto life = Life();
    // The editor's calls carry the administrator's session: sign in first when there is none.
    if (SyncManager::Instance().SessionToken().empty()) {
        // The list is requested whatever the login's result, as the flag is ignored. LoadList must
        // wait for this callback, because the session token is empty until then.
        SyncManager::Instance().Login([this, life](bool) {
            if (!life.expired()) LoadList();
        });
        return;
    }
    LoadList();
}

void EditorList::LoadList() {
    auto life = Life();
    EditorServer::LoadLevelList(
        {[](bool busy) { busy ? Indicator::Instance().ShowNetwork() : Indicator::Instance().HideNetwork(); },
         [](const std::string& message, double seconds) { Indicator::Instance().ShowMessage(message, seconds); }},
        [this, life](std::vector<LevelListModel> slots) {
            // The reply can arrive after the popup has closed; nothing of `this` may be used
            // before this check.
            if (life.expired()) return;
            if (slots.empty()) Indicator::Instance().ShowMessage(Tr("The level list could not be loaded."), 3.0);
            levels_ = std::move(slots);
            // The slots are stored before the count is set, since the fill function reads levels_
            // for every index below it.
            scroll_->SetCount(static_cast<int>(levels_.size()));
            const int last = SettingsStore::Current().GetInt(kLastEditKey, 1);
            // ScrollItem counts from 1 and the grid from 0: last edited level 12 gives item 7,
            // index 6.
            scroll_->ScrollTo(EditorLevelList::ScrollItem(last) - 1);
        });
}

// The level is remembered before the callback runs, so the next load scrolls near it even when no
// callback is set.
void EditorList::OnLevelClicked(int level) {
    SettingsStore::Current().SetInt(kLastEditKey, level);
    if (onLevelClicked) onLevelClicked(level);
    Close();
}

}  // namespace pomerel
