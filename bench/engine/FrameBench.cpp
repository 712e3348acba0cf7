// One frame of the game with 81 moving blocks and a popup opening and closing over them: the
// scene graph and tweens alone (headless), and with SDL's software renderer drawing 720 x 1280
// off-screen.  The window figures come from `pomerel --frame-report`.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/HeadlessRenderer.h"
#include "engine/SceneDirector.h"
#include "engine/Shutdown.h"
#include "engine/TweenManager.h"
#include "engine/sdl/SdlWindow.h"
#include "foundation/KelSingleton.h"
#include "foundation/Timeline.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"

namespace pomerel {
namespace {

// The board placeholder on screen with the popup animating, as in the frame report.
void Prepare() {
    ShutDownEngine();
    RegisterMetaScreens();
    SceneDirector::Instance().LoadScene("Game");
    Timeline::Main().RunFor(0.1);
}

void Step() {
    Timeline::Main().AdvanceBy(Timeline::kFrame);
    TweenManager::Instance().Update();
    if (KelPopup::GetPopupCount() == 0) {
        KelPopup::Create<DemoPopup>("POPUP_DEMO", *SceneDirector::Instance().CurrentScene());
    } else if (auto* popup = dynamic_cast<DemoPopup*>(KelPopup::Popups().back());
               !popup->animator.IsPlaying()) {
        popup->OnClickClose();
    }
}

void BM_FrameHeadless(benchmark::State& state) {
    Prepare();
    HeadlessRenderer renderer;
    for (auto _ : state) {
        Step();
        SceneDirector::Instance().Draw(renderer);
        benchmark::DoNotOptimize(renderer.spritesDrawn);
    }
    state.counters["tweens"] = static_cast<double>(TweenManager::Instance().PlayingCount());
    ShutDownEngine();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_FrameSdlSoftware720x1280(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Prepare();
    {
        SdlWindow window(SdlWindow::Options{720, 1280, true});
        for (int i = 0; i < 30; ++i) Step(), window.Render(SceneDirector::Instance());  // pictures rasterised
        for (auto _ : state) {
            Step();
            window.Render(SceneDirector::Instance());
        }
        ShutDownEngine();  // before the window goes: the scene's textures live in its renderer
    }
    SDL_Quit();
}
BENCHMARK(BM_FrameSdlSoftware720x1280)->Unit(benchmark::kMillisecond)->Repetitions(1)->Iterations(600);

}  // namespace
}  // namespace pomerel
