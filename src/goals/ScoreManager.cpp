/*
 * Turns points into stars and into the fill of the score bar. IncreaseScore changes only the score
 * and star count; the bar stays where it is until AnimateScoreBar passes it the new share.
 */
#include "goals/ScoreManager.h"

#include <algorithm>
#include <limits>

namespace pomerel {

void ScoreBar::Init(const std::vector<int>& starScores) {
    fill = 0;
    currentStar = 0;
    lit = {};
    // A missing or zero third threshold gives 1, which avoids a division by zero.
    const float top = starScores.size() >= 3 && starScores[2] > 0 ? static_cast<float>(starScores[2]) : 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Thresholds 100, 200, 300 put the stars at 1/3, 2/3 and 1.
        starFill[i] = i < static_cast<int>(starScores.size()) ? starScores[i] / top : 1.0f;
    }
}

bool ScoreBar::SetScoreBar(float fillAmount) {
    if (fillAmount <= fill) return false;
    fill = std::min(fillAmount, 1.0f);
    // The view lights each star as the fill passes it, one per animation step; the data records the
    // stars the finished fill has lit.
    while (currentStar <= 2 && fill >= starFill[currentStar]) lit[currentStar++] = true;
    return true;
}

void ScoreManager::Init(const std::vector<int>& starScores) {
    Score = 0;
    StarCount = 0;
    // Short lists are padded to three, since later code reads up to index 2: {150} becomes 150,
    // 150, 150.
    thresholds = starScores;
    while (thresholds.size() < 3) thresholds.push_back(thresholds.empty() ? 100 : thresholds.back());
    scoreBar.Init(thresholds);
}

void ScoreManager::IncreaseScore(int score) {
    const long long sum = static_cast<long long>(Score) + score;
    Score = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    StarCount = 0;
    for (int k = 3; k >= 1; --k) {
        // Strictly above: with 100, 200, 300 a score of 200 has one star and 201 has two.
        if (thresholds[k - 1] < Score) {
            StarCount = k;
            break;
        }
    }
}

bool ScoreManager::AnimateScoreBar() {
    const float top = thresholds[2] > 0 ? static_cast<float>(thresholds[2]) : 1.0f;
    return scoreBar.SetScoreBar(static_cast<float>(Score) / top);
}

}  // namespace pomerel
