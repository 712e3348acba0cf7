#include "screens/meta/StageScene.h"

#include "engine/GridList.h"
#include "foundation/Define.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/SceneWidgets.h"

namespace pomerel {

void StageScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    SceneWidgets::AddHeader(*this, "Levels");
    map = Create<GridList>(
        "Map",
        [] {
            auto button = std::make_unique<Button>("Level", "cell");
            auto* number = button->Create<Label>("Number", "", 34);
            number->Stretch();
            number->color = Color::Bytes(92, 62, 168);
            button->AddListener([] { Indicator::Instance().FadeScene("Game", 0, 1); });
            return button;
        },
        [](int index, Node& cell) {
            cell.name = "StageListCell_" + std::to_string(index + 1);
            static_cast<Label*>(cell.Find("Number"))->SetNumber(index + 1);
        });
    map->Stretch({-40, -200});
    map->position = {0, -40};
    map->columns = 5;
    map->cellSize = {120, 120};
    map->spacing = {14, 14};
    map->bottomToTop = true;
    map->SetCount(Define::LEVEL_MAX);
    map->ScrollTo(0);
}

void StageScene::OnBack() {
    Indicator::Instance().FadeScene("Title", 0, 1);
}

}  // namespace pomerel
