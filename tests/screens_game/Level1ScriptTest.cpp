// The committed level-1 script, played headless against the real level screen: it must reach the
// win panel with every step working, so the smoke test under Xvfb only adds the real window.
#include <fstream>
#include <sstream>

#include "GameSceneFixture.h"
#include "goals/ScoreManager.h"

namespace pomerel::test {
namespace {

TEST_F(GameSceneTest, Level1ScriptPlaysToTheWinPanel) {
    GameScreens::SetLevelFile(std::string(POMEREL_SOURCE_DIR) + "/resources/Levels/level_1.txt");
    AutomationScript script =
        AutomationScript::Load(std::string(POMEREL_SOURCE_DIR) + "/tests/screens_game/level1_win.auto");
    ASSERT_TRUE(script.errors.empty());
    std::vector<std::string> shots;
    bool quit = false;
    automation = std::make_unique<AutomationRunner>(
        script, SceneDirector::Instance(),
        AutomationRunner::Hooks{[&](const std::string& path) { return shots.push_back(path), true; },
                                [&] { quit = true; }});
    SceneDirector::Instance().LoadScene("Game");
    for (int frame = 0; frame < 60 * 90 && !quit; ++frame) Frame();

    EXPECT_TRUE(quit);
    EXPECT_EQ(automation->Failures(), 0);
    EXPECT_EQ(shots,
              (std::vector<std::string>{"level1_start.png", "level1_combination.png", "level1_win.png"}));
    EXPECT_EQ(GameScene::WinCount(), 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].isWin);
    EXPECT_EQ(logs[0].stage, 1);
    // "Next" went on to level 2.
    EXPECT_EQ(LevelManager::Instance().CurrentLevel, 2);
}

}  // namespace
}  // namespace pomerel::test
