// Reading and writing level texts: a shipped level with obstacles and options, and a full editor
// level.  Run: build/bench/level/level_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "level/LevelText.h"

namespace {

using namespace pomerel;

std::string ShippedText(int level) {
    // Binary mode keeps the bytes as shipped, so the parser meets the same line endings on every
    // platform.
    std::ifstream in(std::string(POMEREL_RESOURCES) + "/Levels/level_" + std::to_string(level) + ".txt",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

void BM_ReadLevel(benchmark::State& state) {
    // The file is loaded before the timed loop, which keeps disk access out of the result.
    const std::string text = ShippedText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto level = LevelText::ReadLevel(text);
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLevel)->Arg(1)->Arg(9);

void BM_WriteLevel(benchmark::State& state) {
    const LevelModel level = *LevelText::ReadLevel(ShippedText(static_cast<int>(state.range(0))));
    // Summed from the texts themselves, because the length is known only once WriteLevel has
    // returned and may differ from that of the shipped file.
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = LevelText::WriteLevel(level);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteLevel)->Arg(1)->Arg(9);

void BM_RoundTripEditorLevel(benchmark::State& state) {
    // The level is built in memory, so no file is needed; each pass then times both directions
    // together.
    const LevelModel level = LevelModel::NewLevel(2001);
    for (auto _ : state) {
        auto back = LevelText::ReadLevel(LevelText::WriteLevel(level));
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_RoundTripEditorLevel);

}  // namespace
