#pragma once

#include <array>

#include "engine/Image.h"
#include "engine/Tween.h"
#include "foundation/EventChannel.h"

namespace pomerel {

class Board;

// The score bar of the level screen: a fill 120 bar units long (drawn wider) with three star marks
// placed at the level's thresholds; each star lights, with a pop, as the fill passes it.  It follows
// ScoreManager's bar, which decides when and how far the bar moves.
class ScoreBarView : public Node {
public:
    ScoreBarView();
    // Resets the bar to empty, places the stars at the board's thresholds and follows its bar.
    void Init(Board& board);
    float Fill() const { return fill_->fillAmount; }
    bool StarLit(int i) const { return lit_[static_cast<size_t>(i)]; }

private:
    void OnMoved(float target, float duration);
    void LightStarsUpTo(float fill);

    Image* fill_;
    std::array<Image*, 3> stars_{};
    std::array<bool, 3> lit_{};
    std::array<float, 3> starFill_{};
    TweenPtr tween_;
    Subscription moved_;
};

}  // namespace pomerel
