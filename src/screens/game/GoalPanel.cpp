/*
 * Builds a row of goal counters from the board's missions and updates them as shown counts change.
 * Init creates the nodes and files their raw pointers in a map by mission type, and the lookups
 * and OnShown go through that map. A type without a counter gets null, false or no action.
 */
#include "screens/game/GoalPanel.h"

#include "board/Board.h"
#include "engine/Tweens.h"
#include "screens/game/GameArt.h"

namespace pomerel {

GoalPanel::GoalPanel() : Node("MissionPanel") {
    size = {300, 110};
}

void GoalPanel::Init(Board& board) {
    // The map holds plain pointers, so the nodes must go first; clearing alone would leave the old
    // counters on the panel.
    for (auto& [type, counter] : counters_) counter.root->DestroyImmediate();
    counters_.clear();
    const auto& missions = board.Missions().Missions();
    int n = 0;
    for (const auto& entry : missions) (void)entry, ++n;
    // Up to three goals stand 96 apart; more share the 300 width, so four goals get a step of 75.
    const float step = n > 3 ? 300.f / static_cast<float>(n) : 96.f;
    int i = 0;
    for (const auto& [type, count] : missions) {
        auto* root = Create<Node>("Mission");
        root->size = {88, 100};
        // Centres the row on the panel: three goals land at -96, 0 and 96, two at -48 and 48.
        root->position = {(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step, 0};
        auto* icon = root->Create<Image>("Icon", GameArt::MissionSprite(type));
        icon->size = {62, 62};
        icon->position = {0, 14};
        auto* label = root->Create<Label>("Count", std::to_string(count), 34);
        label->size = {88, 40};
        label->position = {0, -34};
        auto* tick = root->Create<Image>("Tick", "game/tick");
        tick->size = {40, 40};
        tick->position = {0, -34};
        tick->active = false;
        counters_[type] = {root, icon, label, tick};
        ++i;
    }
}

Image* GoalPanel::IconOf(MissionType type) {
    auto it = counters_.find(type);
    return it == counters_.end() ? nullptr : it->second.icon;
}

Label* GoalPanel::CountOf(MissionType type) {
    auto it = counters_.find(type);
    return it == counters_.end() ? nullptr : it->second.count;
}

bool GoalPanel::TickShown(MissionType type) {
    auto it = counters_.find(type);
    return it != counters_.end() && it->second.tick->active;
}

void GoalPanel::OnShown(MissionType type, int value, bool punch) {
    auto it = counters_.find(type);
    if (it == counters_.end()) return;
    Counter& c = it->second;
    c.count->SetNumber(value);
    (void)punch;  // the counter punches whenever it changes, as players expect
    Tweens::Kill(*c.root, true);
    // Each punch starts from full size, so quick changes in a row cannot add up to a swollen
    // counter.
    c.root->SetScale(1);
    Tweens::PunchScale(*c.root, {0.2f, 0.2f}, 0.3, 10, 1);
    auto* pop = c.root->Create<Image>("Pop", "game/dot");
    pop->size = {90, 90};
    pop->position = c.icon->position;
    Tweens::Scale(*pop, 1.4f, 0.3);
    // The dot removes itself once faded, or one would stay behind with every change.
    Tweens::Fade(*pop, 0.f, 0.3)->OnComplete([pop] { pop->Destroy(); });
    if (value == 0 && !c.tick->active) {
        Label* count = c.count;
        Image* tick = c.tick;
        // Captures the node pointers by value and is tied to the counter's root, the parent of
        // both nodes it touches.
        Tweens::Delay(0.2, [count, tick] {
            count->active = false;
            tick->active = true;
            tick->SetScale(0.3f);
            Tweens::Eased(Tweens::Scale(*tick, 1.f, 0.3), Ease::OutBack);
        })->SetTarget(c.root);
    }
}

}  // namespace pomerel
