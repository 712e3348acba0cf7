#pragma once

#include <array>
#include <vector>

namespace pomerel {

// The score bar as data for the view: the fill it is heading to, where each star lights, and which
// stars are lit.  The bar never moves backwards.
struct ScoreBar {
    float fill = 0;  // the fill reached once the running animation ends, 0..1
    std::array<float, 3> starFill{};
    int currentStar = 0;  // the next star to light, 0..3
    std::array<bool, 3> lit{};

    void Init(const std::vector<int>& starScores);
    // Heads for `fillAmount` when that is more than its fill; returns whether the bar moves.
    bool SetScoreBar(float fillAmount);
};

// The score and stars of one attempt.  A value: copying an attempt copies its score.
class ScoreManager {
public:
    int Score = 0;
    int StarCount = 0;
    ScoreBar scoreBar;

    void Init(const std::vector<int>& starScores);
    // Adds to the score (saturating) and recomputes the stars.
    void IncreaseScore(int score);
    // The bar heads for the score's share of the three-star threshold; returns whether it moves.
    bool AnimateScoreBar();
    const std::vector<int>& Thresholds() const { return thresholds; }

private:
    std::vector<int> thresholds{100, 200, 300};
};

}  // namespace pomerel
