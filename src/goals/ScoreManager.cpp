#include "goals/ScoreManager.h"

#include <algorithm>

#include "foundation/Timeline.h"
#include "level/LevelManager.h"

namespace pomerel {

EventChannel<float, float, float> ScoreManager::OnScoreBarMoved;

void ScoreBar::Init(const std::vector<int>& starScores) {
    fill = 0;
    currentStar = 0;
    lit = {};
    const float top = starScores.size() >= 3 && starScores[2] > 0 ? static_cast<float>(starScores[2]) : 1.0f;
    for (int i = 0; i < 3; ++i) {
        starFill[i] = i < static_cast<int>(starScores.size()) ? starScores[i] / top : 1.0f;
    }
}

void ScoreBar::SetScoreBar(float fillAmount, float fillDuration, int /*starCount*/, float delay) {
    After(delay, [this, fillAmount, fillDuration, delay] {
        if (fillAmount <= fill) return;
        fill = std::min(fillAmount, 1.0f);
        // The view lights each star as the fill passes it, one per animation step; the data records
        // the stars the finished fill has lit.
        while (currentStar <= 2 && fill >= starFill[currentStar]) lit[currentStar++] = true;
        if (ScoreManager::OnScoreBarMoved.HasListeners())
            ScoreManager::OnScoreBarMoved.Raise(fill, fillDuration, delay);
    });
}

void ScoreManager::Init(const std::vector<int>& starScores) {
    Score = 0;
    StarCount = 0;
    EarnStarCount = 0;
    thresholds = starScores;
    while (thresholds.size() < 3) thresholds.push_back(thresholds.empty() ? 100 : thresholds.back());
    scoreBar.Init(thresholds);
}

void ScoreManager::IncreaseScore(int score) {
    if (LevelManager::Instance().GameState == GameState::Playing) Score += score;
    StarCount = 0;
    for (int k = 3; k >= 1; --k) {
        if (thresholds[k - 1] < Score) {
            StarCount = k;
            break;
        }
    }
}

void ScoreManager::AnimateScoreBar(float fillDuration, float delay) {
    const float top = thresholds[2] > 0 ? static_cast<float>(thresholds[2]) : 1.0f;
    scoreBar.SetScoreBar(static_cast<float>(Score) / top, fillDuration, 0, delay);
}

}  // namespace pomerel
