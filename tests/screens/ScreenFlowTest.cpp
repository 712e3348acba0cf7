// The placeholder screens run headless: buttons pressed by name, time advanced, no window.
#include <gtest/gtest.h>

#include "engine/Automation.h"
#include "engine/GridList.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "screens/meta/DemoBoardScene.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"

namespace pomerel {
namespace {

// Runs a script as the app does: a frame of 1/60 s at a time, drawing each frame headless.
class Game : public testing::Test {
protected:
    void SetUp() override { RegisterMetaScreens(); }
    // Plays the script, first loading `firstScene` when one is named.
    int Play(const std::string& text, std::string firstScene = {}, int maxFrames = 3000) {
        SceneDirector& director = SceneDirector::Instance();
        if (!firstScene.empty()) director.LoadScene(std::move(firstScene));
        AutomationRunner runner(AutomationScript::Parse(text), director, {nullptr, nullptr});
        for (int frame = 0; frame < maxFrames; ++frame) {
            Timeline::Main().AdvanceBy(Timeline::kFrame);
            TweenManager::Instance().Update();
            director.Draw(renderer);
            if (!runner.Update(Timeline::kFrame) && runner.Finished()) break;
        }
        return runner.Failures();
    }
    HeadlessRenderer renderer;
};

TEST_F(Game, ThePopupOpensOverTheGalleryAndClosesByItsButtonOrTheBackKey) {
    LogCapture log;
    EXPECT_EQ(Play("wait 0.2\ntap btnPopup\nwait 1.5\n", "Title"), 0)
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    ASSERT_EQ(KelPopup::GetPopupCount(), 1);
    auto* popup = dynamic_cast<DemoPopup*>(KelPopup::Popups().back());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtCoin->Text(), "1250") << "the coin label counted up";
    EXPECT_EQ(popup->fill->fillAmount, 0.75f);
    EXPECT_GT(renderer.spritesDrawn, 40) << "the gallery's pictures are drawn behind the popup";
    EXPECT_EQ(Play("tap btnClose\nwait 0.5\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    // The back key: with no popup the title asks before quitting; the back key closes that question.
    EXPECT_EQ(Play("back\nwait 0.6\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
    EXPECT_EQ(Play("back\nwait 0.6\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    EXPECT_FALSE(SceneDirector::Instance().QuitRequested());
    EXPECT_EQ(Play("back\nwait 0.6\ntap btnQuit\n"), 0);
    EXPECT_TRUE(SceneDirector::Instance().QuitRequested());
}

TEST_F(Game, ThePlayButtonFadesToTheBoardWhereCellsTakeTaps) {
    EXPECT_EQ(Play("wait 0.2\ntap btnStart\nwait 3.5\n", "Title"), 0);
    auto* board = dynamic_cast<DemoBoardScene*>(SceneDirector::Instance().CurrentScene());
    ASSERT_NE(board, nullptr);
    Image* block = board->blocks[4 + 9 * 4];
    EXPECT_EQ(Play("tapcell 4 4\nwait 0.15\n"), 0);
    board = dynamic_cast<DemoBoardScene*>(SceneDirector::Instance().CurrentScene());
    ASSERT_NE(board, nullptr);
    block = board->blocks[4 + 9 * 4];
    EXPECT_LT(block->scale.x, 1.f) << "the tapped block is popping";
    EXPECT_EQ(Play("tapcell 9 0\n"), 1) << "a cell outside the board is a failed step";
}

TEST_F(Game, TheLevelMapKeepsOnlyTheLevelsInViewAndStartsAtLevelOne) {
    EXPECT_EQ(Play("wait 0.2\n", "Stage"), 0);
    Scene* scene = SceneDirector::Instance().CurrentScene();
    ASSERT_NE(scene, nullptr);
    auto* map = dynamic_cast<GridList*>(scene->Find("Map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Count(), 2000);
    EXPECT_LT(map->CellCount(), 80u);
    EXPECT_NE(map->CellFor(0), nullptr);
    EXPECT_EQ(Play("tap StageListCell_1\nwait 3.5\n"), 0);
    EXPECT_EQ(SceneDirector::Instance().CurrentSceneName(), "Game");
}

}  // namespace
}  // namespace pomerel
