// What the level screen plays around the board: goal icons flying to their counters, the screen
// shakes, the super bomb's shock wave and the moves label's warning at five.
#include <cmath>

#include "board/Board.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/EventManager.h"
#include "foundation/Random.h"
#include "foundation/ReducedMotion.h"
#include "foundation/Timeline.h"
#include "screens/game/BoardView.h"
#include "screens/game/GameArt.h"
#include "screens/game/GameScene.h"
#include "screens/game/GoalPanel.h"

namespace pomerel {

namespace {
// The flights' own variation (0 to 0.25 s), apart from the game's random draws so that what is
// shown never changes what is played.
float FlightJitter() {
    static uint32_t seed = 0x9e3779b9u;
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 0.25f;
}
// How a goal's icon travels from the piece to its counter: the colours, the doll (and, as this game
// chose, the boxes and bubbles) go straight there in 0.5 s and a little; the rabbit jumps in 0.8 s;
// the animals, the clover, the cuckoo, the nuts and the carrots show for a moment where they were
// freed, then go in 0.8 s.  Other goals have no flying icon: their counter drops after the wait.
struct Flight {
    bool flies = false;
    bool rests = false;    // waits 0.25 s and a little before it sets off
    double seconds = 0.5;  // the flight (a little more for the quick ones)
};

Flight FlightOf(MissionType type) {
    const int value = static_cast<int>(type);
    if ((value >= 1 && value <= 6) || type == MissionType::Doll || type == MissionType::Box ||
        type == MissionType::Bubble)
        return {true, false, 0.5};
    switch (type) {
        case MissionType::RabbitJump:
            return {true, false, 0.8};
        case MissionType::Bush:
        case MissionType::Carrot:
        case MissionType::Chick:
        case MissionType::Egg:
        case MissionType::Seal:
        case MissionType::Cuckoo:
        case MissionType::GoldStone:
        case MissionType::Clover:
        case MissionType::Pistachio:
            return {true, true, 0.8};
        default:
            return {};
    }
}

}  // namespace

Vector2 GameScene::GameToUi(Vector2 gamePoint) {
    SceneDirector::Instance().Layout();
    const Vector2 world = gameParent->World().Apply(gamePoint);
    return uiParent->WorldToLocal(world);
}

void GameScene::OnMissionProgressChanged(Vector3 startPosition, MissionType missionType, float delay,
                                         bool flyAnim) {
    // The model has already lowered its count; this lowers the shown one, when the icon lands.
    if (!gameBoard) return;
    MissionObject* shown = gameBoard->Missions().GetMissionObject(missionType);
    if (!shown || shown->Value - flying_[missionType] <= 0) return;
    if (!flyAnim) {
        ShowGoalCount(missionType, false);
        return;
    }
    if (!FlightOf(missionType).flies || !missionPanel->IconOf(missionType)) {
        // No icon to fly: the counter drops once the piece's wait is over.
        if (delay <= 0) {
            ShowGoalCount(missionType, false);
        } else {
            Tweens::Delay(delay, [this, missionType] {
                ShowGoalCount(missionType, false);
            })->SetTarget(uiParent);
        }
        return;
    }
    ++flying_[missionType];
    FlyGoalIcon(startPosition, missionType, delay);
}

void GameScene::ShowGoalCount(MissionType type, bool punch) {
    // The board of the icon's attempt may have gone (a retry) while the icon flew.
    if (!gameBoard) return;
    if (MissionObject* shown = gameBoard->Missions().DecreaseUI(type, 1, Timeline::Main().Now()))
        missionPanel->OnShown(type, shown->Value, punch);
}

void GameScene::RaiseGoalCount(MissionType type, int value) {
    if (!gameBoard) return;
    if (MissionObject* shown = gameBoard->Missions().IncreaseUI(type, value, Timeline::Main().Now()))
        missionPanel->OnShown(type, shown->Value, true);
}

void GameScene::FlyGoalIcon(Vector3 startPosition, MissionType type, float delay) {
    const Flight way = FlightOf(type);
    auto launch = [this, startPosition, type, way] {
        Image* target = missionPanel->IconOf(type);
        if (!target) return;
        auto* icon = uiParent->Create<Image>("GoalFlight", GameArt::MissionSprite(type));
        icon->size = {60, 60};
        icon->sortOrder = 20;
        icon->position = GameToUi({startPosition.x, startPosition.y});
        const Vector2 to = uiParent->WorldToLocal(target->WorldCenter());
        const double wait = way.rests ? 0.25 + FlightJitter() : 0;
        const double seconds = way.rests || way.seconds > 0.5 ? way.seconds : way.seconds + FlightJitter();
        auto shrink = Tweens::Eased(Tweens::Scale(*icon, 0.85f, seconds), Ease::InQuad);
        auto flight = Tweens::Eased(Tweens::Move(*icon, to, seconds), Ease::InBack);
        shrink->SetDelay(wait);
        flight->SetDelay(wait);
        flight->OnComplete([this, icon, type] {
            icon->Destroy();
            if (flying_[type] > 0) --flying_[type];
            ShowGoalCount(type, true);
        });
    };
    if (delay <= 0) {
        launch();
    } else {
        Tweens::Delay(delay, launch)->SetTarget(uiParent);
    }
}

void GameScene::Shake(Node& node, double duration, Vector2 strength, int vibrato) {
    Tweens::Kill(node, true);
    // A player who asked for less motion still feels the blast, a fifth as strong.
    const float share = ReducedMotion::Scale(1);
    Tweens::ShakePosition(node, duration, strength * share, vibrato, 90, true);
    EventManager::Vibrate();
}

void GameScene::ShockWave(Vector3 origin) {
    // A wave crossing the board from the super bomb: each piece is pushed out and back as the front
    // passes it, and the HUD shudders.  (A white flash over the whole screen was tried: it costs a
    // full-screen blend each frame on software drawing for little effect.)
    EventManager::Vibrate();
    Shake(*uiTop, 0.6, {-20, -20}, 20);
    Shake(*uiBottom, 0.6, {-20, -20}, 20);
    if (!boardView) return;
    Node* blocks = boardView->BlockLayer();
    Node* root = boardView->Root();
    if (!blocks || !root) return;
    const Vector2 centre = Vector2{origin.x, origin.y} - root->position;
    for (const auto& child : blocks->Children()) {
        Node* piece = child.get();
        if (piece->IsDestroyed()) continue;
        const Vector2 away = piece->position - centre;
        const float distance = away.Length();
        const Vector2 dir = distance > 1 ? away * (1 / distance) : Vector2{0, 1};
        const double when = distance / rainbowWaveSpeed;
        Tweens::PunchPosition(*piece, dir * ReducedMotion::Scale(rainbowWaveAmplitude), 0.35, 4, 0.5f)->SetDelay(when);
    }
}

void GameScene::PlayMove5() {
    // "Move Back": the counter flashes red and swells to warn of the last five moves.
    Tweens::Kill(*txtMoveCount, true);
    txtMoveCount->color = Color::Bytes(255, 110, 120);
    Tweens::PunchScale(*txtMoveCount, {0.35f, 0.35f}, 0.6, 6, 1);
}

}  // namespace pomerel
