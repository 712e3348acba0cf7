/*
 * Lays out a six-column grid with one tile per sprite name, and three buttons that open the demo
 * popup or fade to the Stage and Game scenes. The grid gets two callbacks, one that builds a blank
 * tile and one that fills a tile for an index, and both rely on the same child names. OnBack opens
 * the exit popup.
 */
#include "screens/meta/GalleryScene.h"

#include "engine/GridList.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/ExitPopup.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/SceneWidgets.h"
#include "screens/meta/SpritePool.h"

namespace pomerel {

void GalleryScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    SceneWidgets::AddHeader(*this, "Pomerel");

    // Shared ownership keeps the list alive inside the fill callback after Build returns; a
    // reference to a local would dangle.
    auto sprites = std::make_shared<std::vector<std::string>>(SpritePool::Instance().AllSprites());
    gallery = Create<GridList>(
        "Gallery",
        [] {
            auto tile = std::make_unique<Node>("Tile");
            auto* back = tile->Create<Image>("Back", "cell");
            back->Stretch({-6, -30});
            back->position = {0, 12};
            auto* picture = tile->Create<Image>("Picture");
            picture->size = {78, 78};
            picture->position = {0, 12};
            picture->preserveAspect = true;
            auto* name = tile->Create<Label>("Name", "", 15);
            name->anchorMin = {0, 0}, name->anchorMax = {1, 0};
            name->pivot = {0.5f, 0};
            name->size = {-4, 24};
            name->color = Color::Bytes(70, 40, 110);
            name->bestFit = true;
            return tile;
        },
        [sprites](int index, Node& tile) {
            const std::string& sprite = (*sprites)[static_cast<size_t>(index)];
            // The casts rest on the builder above having made Picture an Image and Name a Label,
            // so a rename or change of type there must be made here too.
            static_cast<Image*>(tile.Find("Picture"))->sprite = sprite;
            static_cast<Label*>(tile.Find("Name"))->SetText(sprite);
        });
    gallery->Stretch({-24, -340});
    gallery->position = {0, 20};
    gallery->columns = 6;
    gallery->cellSize = {110, 128};
    gallery->spacing = {6, 6};
    gallery->SetCount(static_cast<int>(sprites->size()));

    auto* popup = SceneWidgets::AddButton(*this, "ButtonPopup", "button_green", "Popup", {-230, 0});
    auto* map = SceneWidgets::AddButton(*this, "ButtonStage", "button_blue", "Map", {0, 0});
    auto* play = SceneWidgets::AddButton(*this, "ButtonPlay", "button_orange", "Play", {230, 0});
    // Pins all three to the bottom centre. Centres 230 units apart and a width of 210 leave 20
    // units between neighbours.
    for (Button* b : {popup, map, play}) {
        b->anchorMin = b->anchorMax = {0.5f, 0};
        b->position.y = 90;
        b->size = {210, 96};
    }
    popup->AddListener([this] { OnClickPopup(); });
    map->AddListener([] { Indicator::Instance().FadeScene("Stage", 0, 1); });
    play->AddListener([] { Indicator::Instance().FadeScene("Game", 0, 1); });
}

void GalleryScene::OnClickPopup() {
    KelPopup::Create<DemoPopup>("POPUP_DEMO", *this);
}

void GalleryScene::OnBack() {
    KelPopup::Create<ExitPopup>("POPUP_EXIT", *this);
}

}  // namespace pomerel
