#include "LevelTuner.h"

#include <algorithm>
#include <cmath>

#include "LevelDesigner.h"
#include "LevelFamilies.h"
#include "SimRuns.h"
#include "level/LevelManager.h"

namespace pomerel::sim {

namespace {

constexpr int kFewestMoves = 12;
constexpr int kMostMoves = 60;
constexpr int kSearchRuns = 100;
constexpr int kMostEase = 6;
// A level still short of winnable at its easiest may have this many moves.
constexpr int kLongestMoves = 80;
constexpr int kHardestEase = -3;
constexpr int kVariants = 4;

double Rate(LevelModel& level, int moves, uint64_t seed, std::string& refusal) {
    level.move = moves;
    LevelManager::ApplyScores(level);
    const RunTally tally = PlayRuns(level, seed, kSearchRuns, BotKind::Greedy);
    if (tally.Played() == 0) refusal = tally.refusal.empty() ? "the board refused the level" : tally.refusal;
    return tally.WinRate();
}

}  // namespace

bool IsHardLevel(int number) {
    return number >= 18 && number % 10 == 8 && !IsTutorialLevel(number);
}

double TargetWinRate(int number) {
    const double progress = std::clamp((number - 1) / 1999.0, 0.0, 1.0);
    const double base = 0.78 - 0.43 * progress;
    if (IsHardLevel(number)) return std::max(0.10, base * (number % 100 == 98 ? 0.3 : 0.45));
    if (IsTutorialLevel(number) || number % 10 == 1) return std::min(0.95, base + 0.12);
    // Within each ten the levels tighten a little towards the hard one.
    return std::clamp(base + 0.05 - 0.012 * (number % 10), 0.1, 0.95);
}

bool IsWinnable(const LevelModel& level, uint64_t seed, std::string* why, double* greedyRate) {
    const RunTally greedy = PlayRuns(level, seed, kWinnableRuns, BotKind::Greedy);
    if (greedyRate) *greedyRate = greedy.WinRate();
    if (greedy.Played() == 0) {
        if (why) *why = "the board refuses it: " + greedy.refusal;
        return false;
    }
    if (greedy.WinRate() < kWinnableRate) {
        if (why) *why = "the greedy bot wins " + std::to_string(greedy.wins) + " of 200 runs";
        return false;
    }
    const RunTally lookahead =
        PlayRuns(level, seed, kLookaheadTries, BotKind::Lookahead, {}, /*stopAtFirstWin=*/true);
    if (lookahead.wins == 0) {
        if (why) *why = "the lookahead bot wins none of 10 runs";
        return false;
    }
    return true;
}

TunedLevel TuneLevel(int number) {
    TunedLevel out;
    out.target = TargetWinRate(number);
    const uint64_t seed = static_cast<uint64_t>(number);
    // Ease the design while even many moves are not enough; make it harder while the fewest moves
    // are still too many (but never back towards a design found too hard).  A design that no ease
    // makes winnable gives way to another drawing of the same level.
    for (int variant = 0; variant < kVariants; ++variant) {
        int ease = 0;
        bool eased = false;
        for (int round = 0; round < 16; ++round) {
            LevelModel level = DesignLevel(number, ease, variant);
            level.isHard = IsHardLevel(number);
            std::string refusal;
            const double most = Rate(level, kMostMoves, seed, refusal);
            if (!refusal.empty()) {
                out.failure = "the board refuses level " + std::to_string(number) + ": " + refusal;
                return out;
            }
            // A tutorial level, which shows a new piece, is eased until the most moves reach its
            // target: it should not take the longest moves to learn.
            const double easeBelow = IsTutorialLevel(number) ? out.target : std::max(kWinnableRate * 2, out.target * 0.5);
            if (most < easeBelow && ease < kMostEase) {
                ++ease;
                eased = true;
                continue;
            }
            if (!eased && ease > kHardestEase &&
                Rate(level, kFewestMoves, seed, refusal) > out.target + 0.1) {
                --ease;
                continue;
            }
            // The fewest moves at which the greedy bot reaches the target (the rate rises with the moves).
            int low = kFewestMoves, high = kMostMoves;
            while (low < high) {
                const int mid = (low + high) / 2;
                if (Rate(level, mid, seed, refusal) >= out.target) {
                    high = mid;
                } else {
                    low = mid + 1;
                }
            }
            // Then make sure it is winnable, giving a few moves more where it is not yet.
            const int cap = ease >= kMostEase ? kLongestMoves : kMostMoves;
            for (int moves = low; moves <= cap; moves += 3) {
                level.move = moves;
                LevelManager::ApplyScores(level);
                std::string why;
                double rate = 0;
                if (IsWinnable(level, seed, &why, &rate)) {
                    out.level = level;
                    out.greedyRate = rate;
                    out.lookaheadWon = true;
                    out.ease = ease;
                    out.failure.clear();
                    return out;
                }
                out.failure = "level " + std::to_string(number) + " is not winnable: " + why;
            }
            if (ease >= kMostEase) break;
            ++ease;
            eased = true;
        }
    }
    return out;
}

}  // namespace pomerel::sim
