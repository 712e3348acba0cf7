/*
 * Animates a fill and lights three stars from the board's score bar events. Init must run first,
 * as it subscribes to the board and copies the thresholds; each move then starts a fill tween
 * whose updates check the stars against the fill as drawn.
 */
#include "screens/game/ScoreBarView.h"

#include "board/Board.h"
#include "engine/Tweens.h"

namespace pomerel {

namespace {
constexpr float kWidth = 300;
}

ScoreBarView::ScoreBarView() : Node("ScoreBar") {
    size = {kWidth, 30};
    auto* back = Create<Image>("BarBack", "bar_back");
    back->Stretch();
    back->type = ImageType::Sliced;
    back->SetBorder(11);
    fill_ = Create<Image>("BarFill", "bar_fill");
    fill_->Stretch({-4, -4});
    fill_->type = ImageType::Filled;
    fill_->fillAmount = 0;
    for (size_t i = 0; i < 3; ++i) {
        auto* star = Create<Image>("Star" + std::to_string(i + 1), "star_empty");
        star->size = {44, 44};
        // Even spacing until Init knows the thresholds: -50, 50 and 150 from the centre.
        star->position = {(static_cast<float>(i + 1) / 3 * 120 - 60) * kWidth / 120, 4};
        stars_[i] = star;
    }
}

void ScoreBarView::Init(Board& board) {
    if (tween_) tween_->Kill();
    fill_->fillAmount = 0;
    moved_ = board.OnScoreBarMoved.Subscribe(
        [this](float target, float duration, float) { OnMoved(target, duration); });
    const auto& bar = board.Score().scoreBar;
    starFill_ = bar.starFill;
    for (size_t i = 0; i < 3; ++i) {
        lit_[i] = false;
        stars_[i]->sprite = "star_empty";
        // The bar's own units run from -60 to +60; the picture is kWidth wide.
        stars_[i]->position = {(bar.starFill[i] * 120 - 60) * kWidth / 120, 4};
        stars_[i]->SetScale(1);
    }
}

void ScoreBarView::OnMoved(float target, float duration) {
    // The bar only grows; a target at or below the fill now drawn is ignored.
    if (target <= fill_->fillAmount) return;
    if (tween_) tween_->Kill();
    tween_ = Tweens::Fill(*fill_, target, duration);
    tween_->SetEase(Ease::OutCubic).OnUpdate([this] { LightStarsUpTo(fill_->fillAmount); });
    tween_->OnComplete([this] { LightStarsUpTo(fill_->fillAmount); });
}

void ScoreBarView::LightStarsUpTo(float fill) {
    // One star per step, as the bar passes it.
    for (size_t i = 0; i < 3; ++i) {
        if (lit_[i]) continue;
        // The small margin lets a fill that rounding left just under a threshold still count.
        // Returning here relies on thresholds in rising order, as an unlit star holds back those
        // after it.
        if (fill + 1e-4f < starFill_[i]) return;
        lit_[i] = true;
        stars_[i]->sprite = "star";
        Tweens::PunchScale(*stars_[i], {0.5f, 0.5f}, 0.4, 6, 1);
        // A jump past two stars lights them on successive calls.
        return;
    }
}

}  // namespace pomerel
