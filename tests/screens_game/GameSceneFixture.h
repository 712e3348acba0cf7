#pragma once

// The level screen headless: the director with the game's scenes registered, the headless renderer,
// and frames of 1/60 s of virtual time, as the game's loop runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelPicture.h"
#include "board/Board.h"
#include "data/GameData.h"
#include "engine/Automation.h"
#include "engine/HeadlessRenderer.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "level/LevelManager.h"
#include "net/PlayLog.h"
#include "screens/game/BoardView.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameScreens.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"

namespace pomerel::test {

class GameSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // The game's own seed, so a script found here plays the same in the game.
        Random::Main().Seed(1);
        LevelBooks::PlayLogSender() = [this](const PlayLogRecord& r) { logs.push_back(r); };
        GameScene::WinCount() = 0;
        GameData::Instance().AddDailyBonusTimeADay();  // today's bonus taken: leaving shows the title
        SceneDirector::Instance().SetCanvasSize({720, 1280});
        // The engine's pictures, and the level screen's own in a folder of their own.
        std::vector<std::string> sprites;
        for (const std::string folder : {"", "game/"}) {
            for (const auto& entry :
                 std::filesystem::directory_iterator(std::string(POMEREL_RESOURCES) + "/Sprites/" + folder)) {
                if (entry.path().extension() == ".svg")
                    sprites.push_back(folder + entry.path().stem().string());
            }
        }
        renderer.SetKnownSprites(sprites);
        RegisterMetaScreens();
        RegisterGameScreens();
    }
    void TearDown() override {
        automation.reset();
        LevelBooks::PlayLogSender() = nullptr;
    }

    // A level of one colour: every tap clears the whole board.  Level 7 has no tutorial.
    static LevelModel OneColourLevel(int moves, int goal) {
        LevelModel::Mission goals;
        goals.SetValue(MissionType::Block_1, goal);
        LevelModel level = DrawLevel(std::vector<std::string>(9, "111111111"), {}, moves, goals, true);
        level.id = 7;
        for (auto& ratio : level.blockRatio) {
            ratio = {};
            ratio.Put(GeneratableBlockType::Block1, 100);
        }
        return level;
    }

    // Opens the level screen and waits until it is on screen.
    GameScene& Open() {
        SceneDirector::Instance().LoadScene("Game");
        Frames(0.5);
        auto* scene = dynamic_cast<GameScene*>(SceneDirector::Instance().CurrentScene());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // Lets `seconds` of frames pass, drawing each (and running the script, when there is one).
    void Frames(double seconds) {
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) Frame();
    }
    void Frame() {
        Timeline::Main().AdvanceBy(Timeline::kFrame);
        TweenManager::Instance().Update();
        SceneDirector::Instance().Draw(renderer);
        if (automation) automation->Update(Timeline::kFrame);
    }
    // Presses the named button the way the automation does.
    bool Tap(const std::string& button) {
        AutomationScript script = AutomationScript::Parse("tap " + button + "\n");
        AutomationRunner runner(script, SceneDirector::Instance(), {});
        runner.Update(0);
        return runner.Failures() == 0;
    }
    // Starts the level on the start popup and reads its tutorial pages away, if it has any.
    bool Begin() {
        if (!Tap("btnStart")) return false;
        Frames(2.0);
        for (int page = 0; page < 3 && KelPopup::GetPopupCount() > 0 &&
                           KelPopup::Popups().back()->TypeName() == "TutorialPopup";
             ++page) {
            if (!Tap("btnClose")) return false;
            Frames(0.5);
        }
        return true;
    }
    Board* GameBoard() {
        auto* scene = dynamic_cast<GameScene*>(SceneDirector::Instance().CurrentScene());
        return scene ? scene->gameBoard.get() : nullptr;
    }

    HeadlessRenderer renderer;
    std::unique_ptr<AutomationRunner> automation;
    std::vector<PlayLogRecord> logs;
};

}  // namespace pomerel::test
