// Replays verified per second: a won attempt at a shipped level (played once by a bot, as a device
// would record it) read from its text and played again to its end with AttemptReplay, as the server
// does for each record it proves.
#include <benchmark/benchmark.h>


#include "board/AttemptReplay.h"
#include "board/Board.h"
#include "board/ReplayRecord.h"
#include "device/KelMisc.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

// A shipped level's text, read as the game reads it.
std::string LevelFile(int number) {
    LevelResources::SetRoot(POMEREL_RESOURCES);
    return LevelResources::ReadText(LevelResources::LevelName(number)).value_or("");
}

// A bot's attempt at the level on its own clock: the first group each time the board takes taps.
ReplayRecord BotAttempt(const LevelModel& level, uint64_t seed) {
    Timeline clock;
    Board board(level, Attempt(seed, &clock), nullptr);
    board.StartGame();
    for (int taps = 0; taps < 1000 && board.GameState() == GameState::Playing; ++taps) {
        while (!board.IsSettled() && !clock.Idle()) clock.AdvanceTo(clock.NextTime());
        Cell* first = nullptr;
        for (auto& group : board.cellGroups) {
            if (!first && board.WouldMatch(*group.front())) first = group.front();
        }
        if (!first || !board.Touch(*first).Accepted()) break;
    }
    clock.RunUntilIdle();
    return ReplayRecord::Of(board.Play(), "");
}

void BM_VerifyReplay(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    auto level = LevelText::ReadLevel(LevelFile(number));
    level->id = number;
    LevelManager::ApplyScores(*level);
    ReplayRecord recorded = BotAttempt(*level, 7);
    recorded.levelMd5 = KelMisc::Md5Sum(LevelFile(number));
    const std::string text = recorded.Text();
    int64_t steps = 0;
    for (auto _ : state) {
        std::string why;
        const auto replay = ReplayRecord::Read(text, why);
        const AttemptReplay::Outcome outcome = AttemptReplay::Play(*level, *replay);
        if (!outcome.played || outcome.result.score != recorded.score)
            state.SkipWithError("the replay differs");
        steps = outcome.steps;
        benchmark::DoNotOptimize(outcome.result.score);
    }
    state.counters["replays/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["inputs"] = static_cast<double>(recorded.inputs.size());
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_VerifyReplay)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pomerel
