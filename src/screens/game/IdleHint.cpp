/*
 * Counts calm time frame by frame and, once the delay has passed, asks the lookahead bot for a
 * move on a copy of the game and pulses the pieces that move would use. A tap or any loss of calm
 * ends the pulse and restarts the count. The cell list doubles as the "hint is showing" flag, so
 * starting and stopping must keep it in step with the tweens.
 */
#include "screens/game/IdleHint.h"

#include <cmath>

#include "board/Board.h"
#include "bots/SimBot.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Tweens.h"
#include "foundation/Random.h"
#include "foundation/Task.h"
#include "foundation/Timeline.h"
#include "screens/game/BoardView.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

IdleHint::IdleHint(Board& board, BoardView& view) : board_(board), view_(view) {
    touched_ = board.OnCellTouched.Subscribe([this](Cell&) {
        Stop();
        idle_ = 0;
        lookedThisCalm_ = false;
    });
    // The object comes in as a parameter because a coroutine keeps its parameters but not the
    // captures of the lambda it came from, and this lambda is a temporary.
    runner_.Start([](IdleHint* self) -> Task {
        while (true) {
            co_await NextFrame();
            self->Tick();
        }
    }(this));
}

IdleHint::~IdleHint() {
    Stop();
}

bool IdleHint::Calm() const {
    return board_.GameState() == GameState::Playing && board_.IsSettled() &&
           board_.ActiveActionItem == UserItemType::None && KelPopup::GetPopupCount() == 0;
}

void IdleHint::Tick() {
    if (!Calm()) {
        // A popup, an armed item or the board's own work: the wait starts again once it is over.
        Stop();
        idle_ = 0;
        lookedThisCalm_ = false;
        return;
    }
    idle_ += Timeline::kFrame;
    if (idle_ >= kDelay && !Showing() && !lookedThisCalm_) Show();
}

void IdleHint::Show() {
    // Set before the early returns, so a search that finds nothing is not repeated every frame; a
    // tap or a break in the calm allows the next one.
    lookedThisCalm_ = true;
    // The bot's game is a copy on a clock of its own: whatever it plays, this board is untouched.
    std::unique_ptr<sim::SimGame> copy = sim::SimGame::ForkOf(board_);
    if (!copy) return;
    const std::vector<sim::SimTap> taps = copy->LegalTaps();
    if (taps.empty()) return;
    Random botRandom(1);  // the lookahead draws nothing; the greedy and random bots share the call
    const sim::SimTap best = sim::ChooseTap(*copy, sim::BotKind::Lookahead, taps, botRandom);
    Cell* tapped = board_.GetCell(best.x, best.y);
    if (!tapped) return;
    if (const CellGroup* group = board_.FindGroup(*tapped)) {
        for (const Cell* cell : *group) cells_.push_back({cell->IndexX, cell->IndexY});
    } else {
        cells_.push_back({best.x, best.y});  // an item fires alone
    }
    Node* blocks = view_.BlockLayer();
    if (!blocks) return;
    for (const Vector2Int& at : cells_) {
        // Pieces are matched by where they stand: one more than 1 unit off the cell's resting
        // place on either axis is passed over.
        const Vector2 rest = Item::CellPosition(at.x, at.y);
        for (const auto& child : blocks->Children()) {
            if (child->name != "Piece" || child->IsDestroyed()) continue;
            if (std::abs(child->position.x - rest.x) > 1 || std::abs(child->position.y - rest.y) > 1)
                continue;
            // Each way takes half the period, 0.5 s, so with Yoyo a swell and its return last 1 s.
            // The loop has no end of its own, which is why the tween is kept for Stop to kill.
            TweenPtr pulse =
                Tweens::Eased(Tweens::Scale(*child, kPulseScale, kPulsePeriod / 2), Ease::InOutSine);
            pulse->SetLoops(-1, LoopType::Yoyo);
            pulsing_.emplace_back(child.get());
            pulses_.push_back(pulse);
        }
    }
}

// Kills the tweens before restoring the scale, or they could write over it. The weak references
// skip pieces destroyed while pulsing. The idle time is left to the callers to reset.
void IdleHint::Stop() {
    for (const TweenPtr& pulse : pulses_) pulse->Kill();
    for (const WeakNode<Node>& node : pulsing_) {
        if (Node* piece = node.Get()) piece->SetScale(1.0f);
    }
    pulses_.clear();
    pulsing_.clear();
    cells_.clear();
}

}  // namespace pomerel
