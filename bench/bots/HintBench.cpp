// What the level screen's idle hint costs on the frame it shows: a shipped level brought to its first
// tap, then the board forked and the lookahead bot's choice made on the copy, as IdleHint::Show does.
#include <benchmark/benchmark.h>

#include "bots/SimBot.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"

namespace pomerel {
namespace {

void HintChoice(benchmark::State& state) {
    LevelResources::SetRoot(POMEREL_RESOURCES);
    const LevelModel* level = LevelManager::Instance().GetLevelData(static_cast<int>(state.range(0)));
    if (!level) {
        state.SkipWithError("no such level");
        return;
    }
    sim::SimGame game;
    if (!game.Start(*level, 7, {}) || !game.WaitForTap()) {
        state.SkipWithError("the level does not start");
        return;
    }
    for (auto _ : state) {
        auto copy = sim::SimGame::ForkOf(game.board());
        Random botRandom(1);
        benchmark::DoNotOptimize(
            sim::ChooseTap(*copy, sim::BotKind::Lookahead, copy->LegalTaps(), botRandom));
    }
}
BENCHMARK(HintChoice)->Arg(12)->Arg(501)->Arg(1501)->Arg(1950)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomerel
