#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/LevelTypes.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Enums.h"
#include "foundation/EventChannel.h"
#include "foundation/TaskRunner.h"
#include "screens/game/LevelBooks.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {

class ActionItemButton;
class ActionItemPopup;
class Board;
class BoardView;
class GamePanel;
class GoalPanel;
class IdleHint;
class ScoreBarView;
class ShowTimePopup;
class TutorialPopup;

// The level screen (scene "Game"): the HUD around the board (level, moves left, goals, score bar,
// the four action items, the free boost, pause), the board of the current attempt, and the routing
// of a level's start and end to its popups (start and retry, tutorials, out of moves, show time,
// win, pause, the action-item hint and shop).
class GameScene : public MetaScene {
public:
    GameScene();
    ~GameScene() override;

    void Build() override;
    void OnEnter() override;
    // Keyboard play: the arrows move the board's cursor, Enter or Space taps its cell, 1 to 4 press
    // the action items (hammer, row, column, shuffle).
    void OnSceneKey(Key key) override;
    void OnApplicationPause(bool paused) override;

    // The level to play: LevelManager's CurrentLevel when it is set, otherwise the stored level.
    // Builds a fresh board for it (first start, retry, next level).
    void StartGame();
    void OnClickPause();
    void OnClickItem(int index);  // 0 hammer, 1 horizontal, 2 vertical, 3 shuffle
    void OnClickItemHammer() { OnClickItem(0); }
    void OnClickItemHorizontal() { OnClickItem(1); }
    void OnClickItemVertical() { OnClickItem(2); }
    void OnClickItemShuffle() { OnClickItem(3); }
    void OnClickFreeBoost();
    void OnClickEditor();  // editing mode: back to the level editor
    // Five or three moves more: a "+N" flies to the moves counter, which then counts up, and play
    // goes on.
    void AddExtraMove(int count);
    void OnMoveCountChanged(int value);
    void OnMissionProgressChanged(Vector3 startPosition, MissionType missionType, float delay, bool flyAnim);
    void OnShowTimeBegin();
    void OnShowTimeEnd();
    void OnActionItemPerform(UserItemType type);
    void CloseActionItemPopup();
    // Asks for the advertising banner (unless the player is ad-free or banners are switched off).
    void RequestBanner();
    // Keeps the HUD clear of the banner: while it is on screen the HUD's bottom rises by its height
    // and the board by half of it; both go back when it goes (the player became ad-free, say).
    void ApplyBannerInset();

    // Where a level that cannot be read or played sends the player: this message (also logged), then
    // a playable level.
    void ShowLevelProblem(const std::string& message);

    // How many win and retry panels were opened (automation checks the win).
    static int& WinCount();

    // The layout.
    Node* uiParent = nullptr;
    Node* uiTop = nullptr;
    Node* uiBottom = nullptr;
    Node* gameParent = nullptr;
    Node* popupParent = nullptr;
    GoalPanel* missionPanel = nullptr;
    Label* txtLevel = nullptr;
    Label* txtMoveCount = nullptr;
    ScoreBarView* scoreBar = nullptr;
    Image* blackCoverTop = nullptr;
    Image* blackCoverSettingButton = nullptr;
    Image* blackCoverGame = nullptr;
    std::array<ActionItemButton*, 4> actionItemButtons{};
    Button* btnPause = nullptr;
    Button* btnFreeBoost = nullptr;
    Button* btnEditor = nullptr;  // shown only in editing mode
    Image* freeBoostIcon = nullptr;
    // The shock wave's speed (units a second) and its strength and width.
    float rainbowWaveSpeed = 1250;
    float rainbowWaveAmplitude = 26;

    // The current attempt.
    std::unique_ptr<BoardView> boardView;
    std::unique_ptr<Board> gameBoard;
    // The group to play pulses after a while without a tap.
    std::unique_ptr<IdleHint> idleHint;
    // The books of the attempt: stock, stage record, reached level, sync, play log.
    LevelBooks books;
    ItemType freeBoostItem = ItemType::RocketH;
    bool isFreeBoostActive = false;
    bool doNotShowPausePopup = false;
    WeakNode<ActionItemPopup> actionItemPopup;
    WeakNode<ShowTimePopup> showTimePopup;
    WeakNode<TutorialPopup> tutorialPopup;

protected:
    void OnBack() override;

private:
    // GameScene.cpp: the HUD.
    void BuildTop();
    void BuildBottom();
    void Subscribe(Board& board);
    void RefreshItemButtons();
    // GameSceneFlow.cpp: start, end and popups.
    void ShowStartPopup(bool retry);
    void OpenRetryPopup();
    void OpenNoMovesPopup();
    void OpenWinPopup();
    void OpenTutorial(const std::string& page);
    void ShowFreeBoost();
    void DestroyBoard();
    void PlayLog(bool isWin);
    GamePanel* OpenPanel(const std::string& kind);
    bool PrepareLevel(std::string* problem);
    // GameSceneShows.cpp: flights, shakes, the shock wave, the moves label.
    void FlyGoalIcon(Vector3 startPosition, MissionType type, float delay);
    // One icon has landed (or needs no flight): the shown count goes down.
    void ShowGoalCount(MissionType type, bool punch);
    // A goal rose during play (a piece to collect was made): the shown count follows.
    void RaiseGoalCount(MissionType type, int value);
    void Shake(Node& node, double duration, Vector2 strength, int vibrato);
    void ShockWave(Vector3 origin);
    void PlayMove5();
    Vector2 GameToUi(Vector2 gamePoint);

    std::vector<Subscription> subscriptions_;
    Subscription bannerChanged_;
    float bannerInset_ = 0;
    std::map<MissionType, int> flying_;  // goal icons in the air, per goal
    TaskRunner runner_;
};

}  // namespace pomerel
