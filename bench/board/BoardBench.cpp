// Taps per second of the headless board: a level of plain blocks with goals, played to its end over
// and over.  A tap is the whole sequence from one accepted tap to the next, in virtual time.
#include <benchmark/benchmark.h>

#include "board/Board.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

LevelModel PlainLevel() {
    LevelModel level = LevelModel::NewLevel(1);
    level.move = 40;
    for (auto& ratio : level.blockRatio) {
        ratio = {};
        for (int c = 0; c < 4; ++c) ratio.Put(static_cast<GeneratableBlockType>(c), 100);
    }
    level.missions.SetValue(LevelModel::MissionType::Block_1, 150);
    level.missions.SetValue(LevelModel::MissionType::Block_2, 150);
    LevelManager::ApplyScores(level);
    return level;
}

// Plays one level: taps the largest group each time the board takes taps.  Returns the taps made.
int PlayLevel(const LevelModel& level, uint64_t seed) {
    Timeline::ResetMain();
    Board board(level, Attempt(seed));
    board.StartGame();
    Timeline& timeline = Timeline::Main();
    int taps = 0;
    while (board.GameState() == GameState::Playing) {
        if (board.IsTouchable && !board.isShuffling && !board.cellGroups.empty()) {
            const std::vector<Cell*>* best = &board.cellGroups.front();
            for (const auto& group : board.cellGroups) {
                if (group.size() > best->size()) best = &group;
            }
            if (board.Touch(*best->front()).Accepted()) ++taps;
        }
        if (timeline.Idle()) break;
        timeline.AdvanceTo(timeline.NextTime());
    }
    timeline.RunUntilIdle();
    return taps;
}

void BM_PlainLevelTaps(benchmark::State& state) {
    LogCapture quiet;
    const LevelModel level = PlainLevel();
    uint64_t seed = 1;
    int64_t taps = 0;
    for (auto _ : state) taps += PlayLevel(level, seed++);
    state.SetItemsProcessed(taps);
    state.counters["tapsPerSecond"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLevelTaps)->Unit(benchmark::kMillisecond);

// The same over a shipped level: 2 (plain blocks, two colour goals) and 8 (boxes and bubbles).
void BM_ShippedLevelTaps(benchmark::State& state) {
    LogCapture quiet;
    LevelResources::SetRoot(POMEREL_RESOURCES);
    auto text = LevelResources::ReadText(LevelResources::LevelName(static_cast<int>(state.range(0))));
    auto level = text ? LevelText::ReadLevel(*text) : std::nullopt;
    if (!level) {
        state.SkipWithError("the level cannot be read");
        return;
    }
    LevelManager::ApplyScores(*level);
    uint64_t seed = 1;
    int64_t taps = 0;
    for (auto _ : state) taps += PlayLevel(*level, seed++);
    state.SetItemsProcessed(taps);
    state.counters["tapsPerSecond"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedLevelTaps)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomerel
