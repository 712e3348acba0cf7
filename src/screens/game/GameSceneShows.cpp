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
// chose, the boxes and bubbles) go there in 0.5 s and a little; the rabbit jumps in 0.8 s; the
// animals, the clover, the cuckoo and the nuts show for a moment where they were freed, then go in
// 0.8 s; a carrot grows out of the ground first, an egg rises from its rabbit.  Other goals have no
// flying icon: their counter drops after the wait.
struct Flight {
    enum class Start { Off, Rest, Grow, Rise };
    bool flies = false;
    Start start = Start::Off;
    double seconds = 0.5;  // the flight (a little more for the quick ones)
};

Flight FlightOf(MissionType type) {
    using Start = Flight::Start;
    const int value = static_cast<int>(type);
    if ((value >= 1 && value <= 6) || type == MissionType::Doll || type == MissionType::Box ||
        type == MissionType::Bubble)
        return {true, Start::Off, 0.5};
    switch (type) {
        case MissionType::RabbitJump:
            return {true, Start::Off, 0.8};
        case MissionType::Carrot:
            return {true, Start::Grow, 0.8};
        case MissionType::Egg:
            return {true, Start::Rise, 0.8};
        case MissionType::Bush:
        case MissionType::Chick:
        case MissionType::Seal:
        case MissionType::Cuckoo:
        case MissionType::GoldStone:
        case MissionType::Clover:
        case MissionType::Pistachio:
            return {true, Start::Rest, 0.8};
        default:
            return {};
    }
}

// The point the flight bends towards: off the straight line by a third of its length, on the side
// the piece lies (a piece right of its counter swings out to the right), so icons leaving the board
// together fan out instead of stacking on one line.
Vector2 ArcControl(Vector2 from, Vector2 to) {
    const Vector2 way = to - from;
    const float length = way.Length();
    if (length < 1) return to;
    Vector2 side{-way.y / length, way.x / length};
    if ((side.x < 0) != (from.x < to.x)) side = side * -1.f;
    return from + way * 0.5f + side * (length / 3);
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
    using Start = Flight::Start;
    const Flight way = FlightOf(type);
    auto launch = [this, startPosition, type, way] {
        Image* target = missionPanel->IconOf(type);
        if (!target) return;
        auto* icon = uiParent->Create<Image>("GoalFlight", GameArt::MissionSprite(type));
        icon->size = {60, 60};
        icon->sortOrder = 20;
        icon->position = GameToUi({startPosition.x, startPosition.y});
        // What the icon does where it was freed before it flies.
        double wait = 0;
        if (way.start == Start::Rest) {
            wait = 0.25 + FlightJitter();
        } else if (way.start == Start::Grow) {
            icon->SetScale(0.f);
            Tweens::Eased(Tweens::Scale(*icon, 1.f, 0.4), Ease::OutBack);
            wait = 0.4 + FlightJitter();
        } else if (way.start == Start::Rise) {
            Tweens::Eased(Tweens::MoveY(*icon, icon->position.y + 60, 0.3), Ease::OutQuad);
            wait = 0.3 + 0.25 + FlightJitter();
        }
        const double seconds = way.start != Start::Off || way.seconds > 0.5 ? way.seconds
                                                                               : way.seconds + FlightJitter();
        const Vector2 to = uiParent->WorldToLocal(target->WorldCenter());
        auto shrink = Tweens::Eased(Tweens::Scale(*icon, 0.85f, seconds), Ease::InQuad);
        shrink->SetDelay(wait);
        // The arc is bent from where the icon will be when it sets off (an egg has risen by then).
        const Vector2 from = icon->position + Vector2{0, way.start == Start::Rise ? 60.f : 0.f};
        auto flight = Tweens::Eased(Tweens::Arc(*icon, ArcControl(from, to), to, seconds), Ease::InBack);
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
