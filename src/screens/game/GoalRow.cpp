/*
 * Lays out a popup's goals as a centred row, building for each pair a node with an icon and, below
 * or over it, either the remaining count or a tick.
 */
#include "screens/game/GoalRow.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "screens/game/GameArt.h"

namespace pomerel {

GoalRow::GoalRow() : Node("missionParent") {
    size = {500, 130};
}

void GoalRow::Init(const std::vector<std::pair<MissionType, int>>& goals) {
    // Four goals at 140 would span 3 * 140 + 110 = 530, wider than the 500 of the row; at 110 they
    // take 440.
    const float step = goals.size() > 3 ? 110.f : 140.f;
    // Centres the row on 0: three goals sit at -140, 0 and 140. With no goals the value goes
    // unused.
    const float first = -step * static_cast<float>(goals.size() - 1) / 2;
    for (size_t i = 0; i < goals.size(); ++i) {
        const auto [type, count] = goals[i];
        auto* root = Create<Node>("MISSION_" + std::to_string(static_cast<int>(type)));
        root->size = {110, 130};
        root->position = {first + step * static_cast<float>(i), 0};
        auto* icon = root->Create<Image>("Icon", GameArt::MissionSprite(type));
        icon->size = {84, 84};
        icon->position = {0, 18};
        icon->preserveAspect = true;
        if (count > 0) {
            auto* label = root->Create<Label>("txtCount", std::to_string(count), 34);
            label->size = {110, 44};
            label->position = {0, -46};
            label->color = Color::Bytes(90, 60, 110);
        } else {
            auto* tick = root->Create<Image>("Complete", "game/tick");
            tick->size = {48, 48};
            tick->position = {28, -28};
            tick->color = Color::Bytes(91, 203, 75);
        }
    }
}

}  // namespace pomerel
