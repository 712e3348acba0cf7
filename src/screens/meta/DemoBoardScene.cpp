/*
 * Fills a 9 x 9 grid with coloured blocks, keeps them swaying and replaces a tapped one by a
 * random block that drops in. Build lays out the cells and blocks; OnEnter starts the movement and
 * gives the automation its way in through TapCell. A block stands at index x + 9 * y, counted from
 * the bottom left, and its resting height is worked out from that index rather than read from the
 * moving block.
 */
#include "screens/meta/DemoBoardScene.h"

#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/SceneWidgets.h"
#include "screens/meta/SpritePool.h"

namespace pomerel {

DemoBoardScene::~DemoBoardScene() {
    // The function set in OnEnter holds this scene's address, so it must not outlast the scene.
    AutomationRunner::CellTapper() = nullptr;
}

void DemoBoardScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    SceneWidgets::AddHeader(*this, LevelTitle(1));
    board = Create<Node>("Board");
    board->size = {kCell * 9, kCell * 9};
    board->position = {0, -20};
    SpritePool& pool = SpritePool::Instance();
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            auto* cell = board->Create<Image>("Cell", pool.Get("cell"));
            cell->size = {kCell, kCell};
            cell->position = {(static_cast<float>(x) - 4) * kCell, (static_cast<float>(y) - 4) * kCell};
        }
    }
    // Index 10 is x = 1, y = 1, which puts the block at (-204, -204) from the board's centre.
    for (int i = 0; i < 81; ++i) {
        const int x = i % 9, y = i / 9;
        auto* block = board->Create<Button>("Block", pool.ByColor("blockNormal", Random::Main().Range(1, 7)));
        block->size = {kCell - 4, kCell - 4};
        block->position = {(static_cast<float>(x) - 4) * kCell, (static_cast<float>(y) - 4) * kCell};
        block->clickSound = false;
        block->sortOrder = 1;
        block->AddListener([this, i] { OnClickBlock(i); });
        blocks[static_cast<size_t>(i)] = block;
    }
    auto* back = SceneWidgets::AddButton(*this, "ButtonBack", "button_orange", Tr("Back"), {0, 0});
    back->anchorMin = back->anchorMax = {0.5f, 0};
    back->position = {0, 90};
    back->soundType = ButtonSoundType::Close;
    back->AddListener([this] { OnBack(); });
}

void DemoBoardScene::OnEnter() {
    for (int i = 0; i < 81; ++i) Sway(*blocks[static_cast<size_t>(i)], i);
    AutomationRunner::CellTapper() = [this](int x, int y) { return TapCell(x, y); };
}

void DemoBoardScene::Sway(Image& block, int index) {
    // A slow wave across the board, so every block is always moving a little.
    const float base = (static_cast<float>(index / 9) - 4) * kCell;
    block.position.y = base;
    auto bob = Tweens::MoveY(block, base + 6, 0.9);
    // Blocks on the same diagonal move together: index 10 starts after 0.08 s, the last one, 80,
    // after 0.64 s.
    bob->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetDelay(0.04 * (index % 9 + index / 9));
}

bool DemoBoardScene::TapCell(int x, int y) {
    if (x < 0 || x > 8 || y < 0 || y > 8) return false;
    Image* block = blocks[static_cast<size_t>(x + 9 * y)];
    // Layout runs first so that WorldCenter gives the block's current place.
    SceneDirector::Instance().Layout();
    SceneDirector::Instance().Input().Tap(block->WorldCenter(), Timeline::Main().Now());
    return true;
}

void DemoBoardScene::OnClickBlock(int index) {
    Image* block = blocks[static_cast<size_t>(index)];
    // The endless sway would fight the drop over position.y. As the sequence below is targeted at
    // the block too, another tap also ends a pop under way and starts afresh.
    Tweens::Kill(*block);
    const float baseY = (static_cast<float>(index / 9) - 4) * kCell;
    auto seq = MakeSequence();
    seq->SetTarget(block);
    seq->Append(Tweens::Eased(Tweens::Scale(*block, 0.f, 0.2), Ease::InBack));
    // The sprite and position change while the scale is 0, so the swap is not seen; the block then
    // falls 520 units to its resting height.
    seq->AppendCallback([block, baseY] {
        block->sprite = SpritePool::Instance().ByColor("blockNormal", Random::Main().Range(1, 7));
        block->position.y = baseY + 520;
        block->SetScale(1);
    });
    seq->Append(Tweens::Eased(Tweens::MoveY(*block, baseY, 0.45), Ease::OutBounce));
    seq->AppendCallback([this, block, index] { Sway(*block, index); });
}

void DemoBoardScene::OnBack() {
    Indicator::Instance().FadeScene("Title", 0, 1);
}

}  // namespace pomerel
