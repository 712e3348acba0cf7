// The level screen headless: levels that cannot be loaded, the action items' arming, goal icons
// landing on their counters, pause and the back key, and a lost level's retry.
#include <fstream>

#include "BoardViewFixture.h"
#include "GameSceneFixture.h"
#include "TempDir.h"
#include <thread>

#include "audio/AudioDevice.h"
#include "config/BuildSettings.h"
#include "monetization/AdsManager.h"
#include "platform/LocalAdNetwork.h"
#include "screens/meta/LocalAdScreens.h"
#include "audio/RecordingAudioDevice.h"
#include "board/Cell.h"
#include "board/SolidBlock.h"
#include "data/GameData.h"
#include "engine/Label.h"
#include "goals/MissionManager.h"
#include "level/LevelText.h"
#include "screens/game/ActionItemButton.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GoalPanel.h"
#include "screens/meta/KelPopup.h"

namespace pomerel::test {
namespace {

std::string TopPanel() {
    return KelPopup::GetPopupCount() > 0 ? KelPopup::Popups().back()->TypeName() : std::string("none");
}

std::string PanelText() {
    if (KelPopup::GetPopupCount() == 0) return {};
    auto* text = dynamic_cast<Label*>(KelPopup::Popups().back()->Find("Text"));
    return text ? text->Text() : std::string();
}

struct BadLevel {
    const char* name;
    std::string text;     // written to the file; empty: no file at all
    const char* mention;  // what the message must say
    bool onPlay = false;  // the text reads as a level; the board finds it unplayable when it starts
};

class BadLevelFile : public GameSceneTest, public testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelFile, ShowsWhyAndGoesOnWithAPlayableLevel) {
    TempDir dir;
    const auto path = dir / "level.txt";
    if (!GetParam().text.empty()) std::ofstream(path) << GetParam().text;
    GameScreens::SetLevelFile(path.string());

    Open();
    if (GetParam().onPlay) {
        ASSERT_EQ(TopPanel(), "StartPopup");
        ASSERT_TRUE(Tap("btnStart"));
        Frames(0.3);
    }
    ASSERT_EQ(TopPanel(), "LevelProblemPanel");
    EXPECT_NE(PanelText().find(GetParam().mention), std::string::npos) << PanelText();
    EXPECT_NE(PanelText().find("Playing level 1 instead"), std::string::npos) << PanelText();
    ASSERT_TRUE(Tap("ButtonOk"));
    Frames(0.3);
    ASSERT_EQ(TopPanel(), "StartPopup");
    ASSERT_TRUE(Begin());
    ASSERT_NE(GameBoard(), nullptr);
    EXPECT_TRUE(GameBoard()->IsTouchable);
    EXPECT_EQ(LevelManager::Instance().CurrentLevel, 1);
}

std::string UnplayableLevel() {
    // Cells that need a random colour in a level that allows none.
    LevelModel level = LevelModel::NewLevel(7);
    for (auto& ratio : level.blockRatio) ratio = {};
    return LevelText::WriteLevel(level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelFile,
    testing::Values(BadLevel{"missing", "", "cannot be opened"},
                    BadLevel{"notJson", "hello, level", "is not a level"},
                    BadLevel{"wrongShape", R"({"id":"three","move":[]})", "is not a level"},
                    BadLevel{"unplayable", UnplayableLevel(), "cannot be played", true}),
    [](const testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, ArmedActionItemDimsTheOthersAndASecondClickDisarms) {
    GameScene& scene = Open();
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Tap("btnItemHammer"));
    EXPECT_EQ(GameBoard()->ActiveActionItem, UserItemType::Hammer);
    EXPECT_EQ(scene.actionItemButtons[0]->State(), ItemButtonState::Active);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(scene.actionItemButtons[static_cast<size_t>(i)]->State(), ItemButtonState::Inactive);
    EXPECT_TRUE(scene.blackCoverTop->active && scene.blackCoverGame->active);
    // The others cannot be pressed while the hammer is armed; the hammer's own button disarms.
    Tap("btnItemVertical");
    EXPECT_EQ(GameBoard()->ActiveActionItem, UserItemType::Hammer);
    ASSERT_TRUE(Tap("btnItemHammer"));
    Frames(0.1);
    EXPECT_EQ(GameBoard()->ActiveActionItem, UserItemType::None);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    for (auto* button : scene.actionItemButtons) EXPECT_EQ(button->State(), ItemButtonState::Default);

    // Armed again and used on a cell: one hammer fewer, and the buttons come back.
    const int before = GameData::Instance().ItemCount(UserItemType::Hammer);
    ASSERT_TRUE(Tap("btnItemHammer"));
    ASSERT_TRUE(scene.boardView->TapCell(0, 0));
    Frames(4.0);
    EXPECT_EQ(GameData::Instance().ItemCount(UserItemType::Hammer), before - 1);
    EXPECT_EQ(scene.actionItemButtons[0]->txtValue->Text(), std::to_string(before - 1));
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
}

TEST_F(GameSceneTest, GoalCounterDropsWhenItsIconLandsAndTicksAtZero) {
    LevelModel level = DrawLevel({"123123123", "231231231", "312312312", "123123123", "231231231",
                                  "312312312", "123123123", "211231231", "112312312"},
                                 {}, 20, {}, /*generate=*/true);
    level.missions = {};
    level.missions.SetValue(MissionType::Block_1, 3);
    level.missions.SetValue(MissionType::Block_2, 50);
    LevelManager::Instance().SetLevelData(level);
    LevelManager::Instance().CurrentLevel = 1;
    GameScene& scene = Open();
    ASSERT_TRUE(Begin());
    // The three 1s in the bottom-left corner.
    ASSERT_TRUE(scene.boardView->TapCell(0, 0));
    Frames(0.05);
    EXPECT_EQ(scene.gameBoard->GoalLeft(MissionType::Block_1), 0);              // the model, at once
    EXPECT_EQ(scene.missionPanel->CountOf(MissionType::Block_1)->Text(), "3");  // the icons are flying
    Frames(0.9);
    EXPECT_EQ(scene.missionPanel->CountOf(MissionType::Block_1)->Text(), "0");
    EXPECT_TRUE(scene.missionPanel->TickShown(MissionType::Block_1));
    EXPECT_FALSE(scene.missionPanel->TickShown(MissionType::Block_2));
}

TEST_F(GameSceneTest, BackKeyPausesAndResumes) {
    Open();
    ASSERT_TRUE(Begin());
    SceneDirector::Instance().BackKey();
    Frames(0.1);
    EXPECT_EQ(TopPanel(), "PausePopup");
    SceneDirector::Instance().BackKey();
    Frames(0.1);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    // Losing focus in the middle of a level pauses it too.
    SceneDirector::Instance().SetApplicationPaused(true);
    Frames(0.1);
    EXPECT_EQ(TopPanel(), "PausePopup");
}

TEST_F(GameSceneTest, OutOfMovesOffersARetryThatStartsAFreshBoard) {
    LevelManager::Instance().SetLevelData(
        DrawLevel({"123123123", "231231231", "312312312", "123123123", "231231231", "312312312", "123123123",
                   "211231231", "112312312"},
                  {}, 1, {}, /*generate=*/true));
    LevelManager::Instance().CurrentLevel = 1;
    GameScene& scene = Open();
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(scene.boardView->TapCell(0, 0));
    Frames(4.0);
    // Giving up on the extra moves leads to the retry form of the start popup.
    ASSERT_EQ(TopPanel(), "NoMovesPopup");
    EXPECT_TRUE(logs.empty());
    ASSERT_TRUE(Tap("btnClose"));
    Frames(1.0);
    EXPECT_EQ(TopPanel(), "StartPopup");
    EXPECT_EQ(scene.gameBoard, nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_FALSE(logs[0].isWin);
    ASSERT_TRUE(Tap("btnReplay"));
    Frames(2.0);
    ASSERT_NE(GameBoard(), nullptr);
    EXPECT_TRUE(GameBoard()->IsTouchable);
    EXPECT_EQ(GameBoard()->MoveLeft(), 1);
}

TEST_F(GameSceneTest, TheBoardsSoundsReachTheSoundServiceAtTheirTimes) {
    GameScene& scene = Open();
    ASSERT_TRUE(Begin());
    auto& device = dynamic_cast<RecordingAudioDevice&>(AudioDevice::Current());
    EXPECT_EQ(device.MusicStarts().back().name, "BGM");
    // Level 1's rocket, bomb and rainbow touch: the rainbow with a bomb.
    const double tapped = Timeline::Main().Now();
    ASSERT_TRUE(scene.boardView->TapCell(5, 4));
    Frames(3.0);
    auto at = [&](const char* name) {
        for (const auto& play : device.Effects()) {
            if (play.name == name && play.time >= tapped) return play.time - tapped;
        }
        return -1.0;
    };
    // A frame's rounding either way: sounds start on the frame of their time.
    EXPECT_NEAR(at("ITEM_COMBINE"), 0.0, 1.0 / 30);
    EXPECT_NEAR(at("RECORD"), 0.4, 1.0 / 30);
    EXPECT_NEAR(at("TRAIL_EFFECT"), 0.65, 1.0 / 30);
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

TEST_F(GameSceneTest, TheHudAndTheBoardRiseAboveTheBannerWhileItShows) {
    LocalAdNetwork::Options options;
    options.loadSeconds = 0;
    auto network = std::make_shared<LocalAdNetwork>(options);
    network->SetDisplay(std::make_shared<LocalAdScreens>());
    network->SetFailLoads(true);
    BuildSettings::Instance().Load(std::filesystem::path(POMEREL_RESOURCES) / "settings.json");
    AdsManager::Instance().Start(network, AdUnits::FromBuildSettings(BuildSettings::Instance()));
    auto settle = [&] {
        while (!network->Settled()) std::this_thread::yield();
        Frames(0.2);  // the ads' poll takes what the network said
    };

    // A banner that does not load leaves no empty band.
    GameScene& scene = Open();
    settle();
    EXPECT_TRUE(AdsManager::Instance().isBannerShow);
    EXPECT_FALSE(AdsManager::Instance().BannerShown());
    SceneDirector::Instance().Layout();
    EXPECT_FLOAT_EQ(scene.uiBottom->WorldCenter().y, -640 + 90);

    network->SetFailLoads(false);
    scene.RequestBanner();
    settle();
    ASSERT_TRUE(AdsManager::Instance().BannerShown());
    SceneDirector::Instance().Layout();
    EXPECT_FLOAT_EQ(scene.uiBottom->WorldCenter().y, -640 + 100 + 90);
    EXPECT_FLOAT_EQ(scene.gameParent->position.y, -20 + 50);

    GameData::Instance().SetIsAdsFree(true);
    SceneDirector::Instance().Layout();
    EXPECT_FLOAT_EQ(scene.uiBottom->WorldCenter().y, -640 + 90);
    EXPECT_FLOAT_EQ(scene.gameParent->position.y, -20);
}

}  // namespace
}  // namespace pomerel::test
