// The placeholder screens run headless: buttons pressed by name, time advanced, no window.
#include <gtest/gtest.h>

#include "PlayScript.h"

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
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/StageScene.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

// Runs a script as the app does: a frame of 1/60 s at a time, drawing each frame headless.
class Game : public testing::Test {
protected:
    // Registration comes first because scenes such as "Gallery" and "Stage" are then loaded by
    // name.
    void SetUp() override {
        RegisterMetaScreens();
        GameData::Instance().AddDailyBonusTimeADay();  // today's bonus taken: the title is on top
    }
    // Plays the script, first loading `firstScene` when one is named.
    int Play(const std::string& text, std::string firstScene = {}) {
        // The result is the number of failed steps, so 0 means none failed. Without a scene name
        // the script carries on in whatever scene the previous call left, which lets one test
        // alternate between steps and checks.
        return test::PlayScript(text, std::move(firstScene), renderer);
    }
    HeadlessRenderer renderer;
};

TEST_F(Game, ThePopupOpensOverTheGalleryAndClosesByItsButtonOrTheBackKey) {
    // Captured before the scene loads, so that a failed first script can print the first log line
    // as its message. The message tests for an empty log, since indexing one would be undefined.
    LogCapture log;
    EXPECT_EQ(Play("wait 0.2\ntap ButtonPopup\nwait 1.5\n", "Gallery"), 0)
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    // An assertion rather than an expectation: back() on an empty popup list is undefined, so the
    // test has to stop here if nothing opened.
    ASSERT_EQ(KelPopup::GetPopupCount(), 1);
    auto* popup = dynamic_cast<DemoPopup*>(KelPopup::Popups().back());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtCoin->Text(), "1250") << "the coin label counted up";
    EXPECT_EQ(popup->fill->fillAmount, 0.75f);
    EXPECT_GT(renderer.spritesDrawn, 40) << "the gallery's pictures are drawn behind the popup";
    EXPECT_EQ(Play("tap btnClose\nwait 0.5\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    // The back key: with no popup the gallery asks before quitting; the back key closes that question.
    EXPECT_EQ(Play("back\nwait 0.6\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
    EXPECT_EQ(Play("back\nwait 0.6\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    EXPECT_FALSE(SceneDirector::Instance().QuitRequested());
    // The question is opened a second time because the back key has just dismissed it. Only
    // pressing btnQuit raises the quit flag, which was still false after the dismissal.
    EXPECT_EQ(Play("back\nwait 0.6\ntap btnQuit\n"), 0);
    EXPECT_TRUE(SceneDirector::Instance().QuitRequested());
}

TEST_F(Game, ThePlayButtonFadesToTheBoardWhereCellsTakeTaps) {
    EXPECT_EQ(Play("wait 0.2\ntap ButtonPlay\nwait 3.5\n", "Gallery"), 0);
    auto* board = dynamic_cast<DemoBoardScene*>(SceneDirector::Instance().CurrentScene());
    ASSERT_NE(board, nullptr);
    // Index 4 + 9 * 4 = 40, the middle of a board nine cells wide. Both coordinates are 4, so this
    // is the cell that the tapcell step below hits.
    Image* block = board->blocks[4 + 9 * 4];
    EXPECT_EQ(Play("tapcell 4 4\nwait 0.15\n"), 0);
    // Scene and block are looked up again after the tap, so the scale is read from what stands in
    // the slot now and not through the earlier pointers. The wait of 0.15 s is about nine frames,
    // short enough to catch the animation under way.
    board = dynamic_cast<DemoBoardScene*>(SceneDirector::Instance().CurrentScene());
    ASSERT_NE(board, nullptr);
    block = board->blocks[4 + 9 * 4];
    EXPECT_LT(block->scale.x, 1.f) << "the tapped block is popping";
    EXPECT_EQ(Play("tapcell 9 0\n"), 1) << "a cell outside the board is a failed step";
}

TEST_F(Game, TheLevelMapShowsTheFrontierAndPlaysOnlyAReachedLevel) {
    // The root has to be set before the scene loads and before ReadText below, as both this test
    // and the map work from the level list under it.
    LevelResources::SetRoot(POMEREL_RESOURCES);
    auto& data = GameData::Instance();
    // The player stands at level 3 with a result stored for level 1, which gives three different
    // cells to check: 1 cleared, 3 current and 4 locked. The 2 passed to SetStage comes back as
    // the ending of stage_cell_cleared_2.
    data.SetLevel(3);
    data.SetStage(1, 900, 2, false);
    EXPECT_EQ(Play("wait 0.3\n", "Stage"), 0);
    Scene* scene = SceneDirector::Instance().CurrentScene();
    ASSERT_NE(scene, nullptr);
    auto* map = dynamic_cast<GridList*>(scene->Find("UiParent")->Find("Scroll"));
    ASSERT_NE(map, nullptr);
    const auto list = LevelText::ReadLevelList(*LevelResources::ReadText("Levels/list"));
    EXPECT_EQ(map->Count(), static_cast<int>(list->size()) + 10) << "the levels and two banner rows";
    // Count covers the whole list while CellCount is the number of cells that exist now. The bound
    // keeps a long list from getting a node for each entry.
    EXPECT_LT(map->CellCount(), 80u);
    // Finds a cell by the level in its name. The result is null when no such cell exists at the
    // moment, which the loop below relies on to skip levels that are not built.
    const auto cell = [&](int level) { return dynamic_cast<Button*>(map->Find("StageListCell_" + std::to_string(level))); };
    ASSERT_NE(cell(1), nullptr);
    EXPECT_EQ(static_cast<Image*>(cell(1)->Find("Image"))->sprite, "stage_cell_cleared_2");
    EXPECT_EQ(static_cast<Image*>(cell(3)->Find("Image"))->sprite, "stage_cell_current");
    EXPECT_EQ(static_cast<Image*>(cell(4)->Find("Image"))->sprite, "stage_cell_lock");
    // Every cell shows the level it is named after, also below the banner rows.
    for (int level = 1; level <= 10; ++level) {
        if (Button* shown = cell(level)) {
            auto* number = static_cast<Label*>(shown->Find("txtLevel"));
            if (number->active) {
                EXPECT_EQ(number->Text(), std::to_string(level));
            }
        }
    }
    EXPECT_NE(map->Find("SpecialOfferBanner"), nullptr);
    // Tapping the locked cell still counts as a successful step, so the proof is the scene name.
    // The 2 s wait gives a scene change, had one begun, time to show.
    EXPECT_EQ(Play("tap StageListCell_4\nwait 2\n"), 0);
    EXPECT_EQ(SceneDirector::Instance().CurrentSceneName(), "Stage") << "a locked level does nothing";
    EXPECT_EQ(Play("tap StageListCell_2\nwait 3.5\n"), 0);
    EXPECT_EQ(SceneDirector::Instance().CurrentSceneName(), "Game");
    EXPECT_EQ(LevelManager::Instance().CurrentLevel, 2);
}

TEST(LevelMapEntries, TheBannerRowsFollowThePlayersRowOrTheEndOfTheList) {
    // Builds ids 1 to count in order, so before the banners the entry at index n has id n + 1.
    const auto levels = [](int count) {
        std::vector<LevelListModel> list;
        for (int id = 1; id <= count; ++id) list.emplace_back(id, false, LevelModel::Mission{});
        return list;
    };
    struct Case {
        int listed, level;
        size_t firstBanner;  // index of the entry -1; -6 follows five later
        size_t size;
    };
    // With five entries to a row, the banners start after the player's row: level 7 is in the row
    // 6 to 10, so index 10. A level past the end, such as 12 of 10, gives the end of the list, and
    // an empty list gives 0. The size is the listed levels plus ten.
    for (const Case& c : {Case{2000, 1, 5, 2010}, Case{2000, 7, 10, 2010}, Case{2000, 2000, 2000, 2010},
                          Case{2000, 2001, 2000, 2010}, Case{2100, 3, 5, 2010}, Case{10, 12, 10, 20},
                          Case{0, 1, 0, 10}}) {
        SCOPED_TRACE(testing::Message() << c.listed << " levels, player at " << c.level);
        const auto entries = StageScene::Entries(levels(c.listed), c.level);
        ASSERT_EQ(entries.size(), c.size);
        EXPECT_EQ(entries[c.firstBanner].id, -1);
        EXPECT_EQ(entries[c.firstBanner + 5].id, -6);
        // The entry just before the banners must be the last level of that row: for index 10,
        // entry 9 has id 10. With no level in front the check is skipped, because 0 - 1 would wrap
        // round in size_t.
        if (c.firstBanner > 0) {
            EXPECT_EQ(entries[c.firstBanner - 1].id, static_cast<int>(c.firstBanner));
        }
    }
    // The format is hours:minutes.seconds, the hours without padding and the others with two
    // digits: 3600 + 300 + 9 seconds gives 1:05.09.
    EXPECT_EQ(SceneRoutes::OfferText(std::chrono::seconds(2 * 3600)), "2:00.00");
    EXPECT_EQ(SceneRoutes::OfferText(std::chrono::seconds(3600 + 5 * 60 + 9)), "1:05.09");
}

}  // namespace
}  // namespace pomerel
