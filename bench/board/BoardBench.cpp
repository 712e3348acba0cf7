// Taps per second of the headless board: a level of plain blocks with goals, played to its end over
// and over.  A tap is the whole sequence from one accepted tap to the next, in virtual time.  Beside
// it, a bare kernel plays the same kind of level with nothing but the plain blocks' rules, as the
// yardstick the board's figure is read against (docs/board.md, "Speed").
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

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

// The plain level with pieces that act every move: two crabs making bubbles, two muds growing, three
// vines spreading over blocks and three clovers warping, with goals enough to keep them going.
LevelModel SpreadingLevel() {
    LevelModel level = PlainLevel();
    auto put = [&](int x, int y, LevelModel::BlockLayerType layer) {
        auto& cell = level.cells[static_cast<size_t>(x + 9 * y)];
        cell.ClearBlockLayer();
        cell.blockLayer = layer;
    };
    put(1, 1, LevelModel::BlockLayerType::Crab);
    put(7, 1, LevelModel::BlockLayerType::Crab);
    put(2, 6, LevelModel::BlockLayerType::Mud);
    put(6, 6, LevelModel::BlockLayerType::Mud);
    put(0, 4, LevelModel::BlockLayerType::Clover);
    put(4, 4, LevelModel::BlockLayerType::Clover);
    put(8, 4, LevelModel::BlockLayerType::Clover);
    for (int x : {1, 4, 7})
        level.cells[static_cast<size_t>(x + 9 * 8)].coverLayer = LevelModel::CoverLayerType::Vine;
    level.missions.SetValue(LevelModel::MissionType::Bubble, 30);
    level.missions.SetValue(LevelModel::MissionType::Mud, 30);
    level.missions.SetValue(LevelModel::MissionType::Vine, 30);
    level.missions.SetValue(LevelModel::MissionType::Clover, 3);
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
            const CellGroup* best = &board.cellGroups.front();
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

// The bare kernel: 81 colours in a plain array, groups by flood fill, gravity and refill from a plain
// random source.  No pieces, no timeline, no items, no goals; the same bot (the largest group each
// move) for the same 40 moves of four colours.
class BareLevel {
public:
    explicit BareLevel(uint64_t seed) : random(seed) {
        for (auto& c : color) c = Draw();
    }

    // Plays every move; returns the taps made.
    int Play(int moves) {
        int taps = 0;
        for (int move = 0; move < moves; ++move) {
            if (Group() < 2) {
                // No group left: new colours everywhere, as a stand-in for the board's shuffle.
                for (auto& c : color) c = Draw();
                continue;
            }
            Clear();
            Settle();
            ++taps;
        }
        return taps;
    }

    // Keeps the result alive so the work cannot be dropped.
    int Checksum() const {
        int sum = 0;
        for (int i = 0; i < 81; ++i) sum += color[i] * (i + 1);
        return sum;
    }

private:
    uint8_t Draw() { return static_cast<uint8_t>(1 + random() % 4); }

    // Labels every cell with its group and returns the size of the largest, remembering its label.
    int Group() {
        label.fill(0);
        int next = 0, largest = 0;
        for (int start = 0; start < 81; ++start) {
            if (label[start]) continue;
            const uint8_t c = color[start];
            const int id = ++next;
            int size = 0, top = 0;
            stack[top++] = static_cast<uint8_t>(start);
            label[start] = static_cast<uint8_t>(id);
            while (top > 0) {
                const int i = stack[--top];
                ++size;
                const int x = i % 9;
                auto visit = [&](int j) {
                    if (!label[j] && color[j] == c) {
                        label[j] = static_cast<uint8_t>(id);
                        stack[top++] = static_cast<uint8_t>(j);
                    }
                };
                if (x > 0) visit(i - 1);
                if (x < 8) visit(i + 1);
                if (i >= 9) visit(i - 9);
                if (i < 72) visit(i + 9);
            }
            if (size > largest) {
                largest = size;
                chosen = id;
            }
        }
        return largest;
    }

    void Clear() {
        for (int i = 0; i < 81; ++i) {
            if (label[i] == chosen) color[i] = 0;
        }
    }

    // Row 0 is the bottom: each column closes its gaps downwards, then fills from the top.
    void Settle() {
        for (int x = 0; x < 9; ++x) {
            int to = x;
            for (int from = x; from < 81; from += 9) {
                if (color[from]) {
                    color[to] = color[from];
                    to += 9;
                }
            }
            for (; to < 81; to += 9) color[to] = Draw();
        }
    }

    std::array<uint8_t, 81> color{};
    std::array<uint8_t, 81> label{};
    std::array<uint8_t, 81> stack{};
    int chosen = 0;
    std::mt19937_64 random;
};

void BM_BareKernelTaps(benchmark::State& state) {
    uint64_t seed = 1;
    int64_t taps = 0;
    for (auto _ : state) {
        BareLevel bare(seed++);
        taps += bare.Play(40);
        benchmark::DoNotOptimize(bare.Checksum());
    }
    state.SetItemsProcessed(taps);
    state.counters["tapsPerSecond"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareKernelTaps)->Unit(benchmark::kMillisecond);

// Plays the level once an iteration, each with the next seed, and reports taps per second.
void PlayOver(benchmark::State& state, const LevelModel& level) {
    uint64_t seed = 1;
    int64_t taps = 0;
    for (auto _ : state) taps += PlayLevel(level, seed++);
    state.SetItemsProcessed(taps);
    state.counters["tapsPerSecond"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}

void BM_PlainLevelTaps(benchmark::State& state) {
    LogCapture quiet;
    const LevelModel level = PlainLevel();
    PlayOver(state, level);
}
BENCHMARK(BM_PlainLevelTaps)->Unit(benchmark::kMillisecond);
// The same over the same 50 levels every run, for counting instructions (callgrind,
// `--benchmark_filter=Counted`): the timed one plays as many levels, and so seeds, as fit its time.
BENCHMARK(BM_PlainLevelTaps)->Name("BM_CountedPlainLevelTaps")->Iterations(50)->Unit(benchmark::kMillisecond);

// The same with spawners, spreaders and warping pieces: every move ends with the board's end-of-move
// steps at work (read beside the plain level of the same run).
void BM_SpreadingLevelTaps(benchmark::State& state) {
    LogCapture quiet;
    const LevelModel level = SpreadingLevel();
    PlayOver(state, level);
}
BENCHMARK(BM_SpreadingLevelTaps)->Unit(benchmark::kMillisecond);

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
    PlayOver(state, *level);
}
BENCHMARK(BM_ShippedLevelTaps)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomerel
