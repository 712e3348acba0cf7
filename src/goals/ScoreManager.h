#pragma once

#include <array>
#include <vector>

#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

// The score bar as data for the view: the fill it is heading to, where each star lights, and which
// stars are lit.  The bar never moves backwards.
struct ScoreBar {
    float fill = 0;  // the fill reached once the running animation ends, 0..1
    std::array<float, 3> starFill{};
    int currentStar = 0;  // the next star to light, 0..3
    std::array<bool, 3> lit{};

    void Init(const std::vector<int>& starScores);
    // After `delay` the bar animates to `fillAmount` over `fillDuration` when that is more than its fill.
    void SetScoreBar(float fillAmount, float fillDuration, int starCount, float delay);
};

// The score and stars of the level in play.
class ScoreManager : public KelSingleton<ScoreManager> {
public:
    // The bar starts moving: (target fill, duration, delay), for the view.
    static EventChannel<float, float, float> OnScoreBarMoved;

    int Score = 0;
    int StarCount = 0;
    int EarnStarCount = 0;
    ScoreBar scoreBar;

    void Init(const std::vector<int>& starScores);
    // Adds to the score while the level is being played; recomputes the stars in any state.
    void IncreaseScore(int score);
    void AnimateScoreBar(float fillDuration, float delay);
    const std::vector<int>& Thresholds() const { return thresholds; }

private:
    friend class KelSingleton<ScoreManager>;
    ScoreManager() = default;
    std::vector<int> thresholds{100, 200, 300};
};

}  // namespace pomerel
