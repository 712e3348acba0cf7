// Frame time of the level screen while a super bomb plays on a full board: two rainbows side by
// side are tapped and every frame is timed (update and drawing at 720 x 1280) from the tap until the
// board takes taps again.  The figures are counters of the single run: median and 99th percentile
// in milliseconds; the label names the renderer that drew them.
//
// With a display (DISPLAY set, as under xvfb-run) the frames go to a real window through the
// renderer SDL picks for it, as the game's own window does; without one, or with
// POMEREL_BENCH_OFFSCREEN=1, into an off-screen picture drawn by SDL's software renderer.
// POMEREL_BENCH_SHOTS=DIR saves DIR/superbomb-FRAME.png at a few moments of the effect (untimed).
//
//   build/bench/game/game_bench --benchmark_counters_tabular=true
//   xvfb-run -a -s "-screen 0 800x1400x24" build/bench/game/game_bench --benchmark_counters_tabular=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/SceneDirector.h"
#include "engine/Shutdown.h"
#include "engine/TweenManager.h"
#include "engine/sdl/SdlWindow.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "level/LevelManager.h"
#include "screens/game/BoardView.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameScreens.h"
#include "screens/game/LevelBooks.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"

namespace pomerel {
namespace {

// A full 9 x 9 board of four colours with two rainbows touching in the middle.
LevelModel FullBoardWithTwoRainbows() {
    LevelModel level = LevelModel::NewLevel(1);
    level.move = 30;
    level.missions.SetValue(MissionType::Block_6, 99);
    for (auto& ratio : level.blockRatio) {
        ratio = {};
        for (int c = 0; c < 4; ++c) ratio.Put(static_cast<GeneratableBlockType>(c), 100);
    }
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            auto& cell = level.cells[x + 9 * y];
            cell.x = x, cell.y = y;
            cell.blockLayer = BlockLayerType::Block;
            cell.SetColor(1 + (x * 7 + y * 3 + (x * y) % 5) % 4);
        }
    }
    level.cells[4 + 9 * 4].blockLayer = BlockLayerType::Rainbow;
    level.cells[5 + 9 * 4].blockLayer = BlockLayerType::Rainbow;
    level.cells[5 + 9 * 4].SetColor(2);
    return level;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank =
        static_cast<size_t>(std::max(0.0, std::ceil(p / 100.0 * static_cast<double>(v.size())) - 1));
    return v[std::min(rank, v.size() - 1)];
}

void SuperBombFrames(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            state.SkipWithError("SDL could not start");
            return;
        }
    }
    SdlWindow::Options options;
    const char* display = std::getenv("DISPLAY");
    const char* offscreen = std::getenv("POMEREL_BENCH_OFFSCREEN");
    options.width = 720, options.height = 1280, options.vsync = false;
    options.offscreen = display == nullptr || *display == 0 || (offscreen && *offscreen && *offscreen != '0');
    auto window = std::make_unique<SdlWindow>(options);
    if (!window->Ok() && !options.offscreen) {
        options.offscreen = true;
        window = std::make_unique<SdlWindow>(options);
    }
    if (!window->Ok()) {
        state.SkipWithError("no off-screen picture");
        return;
    }
    state.SetLabel((options.offscreen ? "off-screen " : "window ") + window->RendererName());
    const char* shots = std::getenv("POMEREL_BENCH_SHOTS");
    SceneDirector& director = SceneDirector::Instance();
    RegisterMetaScreens();
    RegisterGameScreens();
    LevelBooks::PlayLogSender() = nullptr;
    auto frame = [&] {
        Timeline::Main().AdvanceBy(Timeline::kFrame);
        TweenManager::Instance().Update();
        window->Render(director);
    };
    std::vector<double> ms, update;
    for (auto _ : state) {
        Random::Main().Seed(1);
        LevelManager::Instance().SetLevelData(FullBoardWithTwoRainbows());
        LevelManager::Instance().CurrentLevel = 1;
        director.LoadScene("Game");
        for (int i = 0; i < 30; ++i) frame();
        auto* scene = dynamic_cast<GameScene*>(director.CurrentScene());
        if (!scene || KelPopup::GetPopupCount() == 0) {
            state.SkipWithError("the level screen did not open");
            return;
        }
        static_cast<GamePanel*>(KelPopup::Popups().back())->Choose(0);  // Play
        for (int i = 0; i < 120; ++i) frame();  // the board settles; every picture is rasterised
        scene->boardView->TapCell(4, 4);
        ms.clear(), update.clear();
        for (int i = 0; i < 60 * 12; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Timeline::Main().AdvanceBy(Timeline::kFrame);
            TweenManager::Instance().Update();
            const auto drawn = std::chrono::steady_clock::now();
            window->Render(director);
            const auto end = std::chrono::steady_clock::now();
            if (shots && *shots && (i == 150 || i == 185 || i == 205)) {
                window->Screenshot(director, std::string(shots) + "/superbomb-" + std::to_string(i) + ".png");
            }
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            update.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
            Board* board = scene->gameBoard.get();
            if (i > 60 * 5 && board && board->IsTouchable && !board->IsBusy()) break;
        }
    }
    if (std::getenv("POMEREL_BENCH_FRAMES")) {
        for (size_t i = 0; i < ms.size(); ++i) std::fprintf(stderr, "%zu %.2f\n", i, ms[i]);
    }
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = Percentile(ms, 50);
    state.counters["p99_ms"] = Percentile(ms, 99);
    state.counters["max_ms"] = Percentile(ms, 100);
    // The game's own work (timeline, board, tweens), without the drawing.
    state.counters["update_p99_ms"] = Percentile(update, 99);
    // The scene, its tweens and the services end while the window and SDL still exist.
    ShutDownEngine();
    window.reset();
    SDL_Quit();
}
BENCHMARK(SuperBombFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomerel
