// The game: an SDL window in portrait, the scenes of the game, and the optional automation and
// frame-time report used by tests and developers.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "app/AppOptions.h"
#include "app/FrameReport.h"
#include "app/Services.h"
#include "engine/Automation.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "engine/sdl/SdlWindow.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/EventSystemDragModifier.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"
#ifdef POMEREL_HAS_GAME_SCREEN
#include "screens/game/GameScreens.h"
#endif
#include "screens/meta/ScreenSafeArea.h"

#ifdef POMEREL_HAS_AUDIO
#include "audio/AudioDevice.h"
#include "audio/ButtonClickSound.h"
#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "audio/sdl/SdlAudioDevice.h"
#include "engine/Button.h"
#endif

using namespace pomerel;

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the whole process (every thread, the software rasteriser's included), in
// milliseconds: unlike the wall clock it does not grow when other programs take the machine.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The sound service, when that part of the game is built in.
struct Services {
#ifdef POMEREL_HAS_AUDIO
    Subscription clickSounds;
#endif
    void Start() {
#ifdef POMEREL_HAS_AUDIO
        AudioDevice::Install(std::make_shared<SdlAudioDevice>());
        clickSounds = ButtonClickSound::Listen(Button::OnClickSound);
        MusicManager::Instance().Touch();
        SFXManager::Instance().Touch();
        MusicManager::Instance().Play("BGM");
#endif
    }
};

// Keeps the demo popup opening and closing over the board, for the frame-time report.
void KeepPopupAnimating() {
    if (KelPopup::GetPopupCount() > 0) {
        auto* popup = dynamic_cast<DemoPopup*>(KelPopup::Popups().back());
        if (popup != nullptr && !popup->animator.IsPlaying()) popup->OnClickClose();
        return;
    }
    if (Scene* scene = SceneDirector::Instance().CurrentScene())
        KelPopup::Create<DemoPopup>("POPUP_DEMO", *scene);
}

int Run(const AppOptions& options) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "pomerel: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    const bool report = options.frameReport > 0;
    SdlWindow::Options windowOptions;
    windowOptions.width = report ? 720 : options.width;
    windowOptions.height = report ? 1280 : options.height;
    windowOptions.offscreen = options.offscreen;
    windowOptions.vsync = !report;  // the report measures the work of a frame, not the display's pace
    auto window = std::make_unique<SdlWindow>(windowOptions);
    if (!window->Ok()) {
        std::fprintf(stderr, "pomerel: %s\n", window->Error().c_str());
        SDL_Quit();
        return 1;
    }
    GameServices::Start({options.serverUrl, options.dataDir, {}, {}, options.offline});
    Services services;
    services.Start();

    SceneDirector& director = SceneDirector::Instance();
    ScreenSafeArea::SetPlatform({}, [&] { return window->PixelSize(); });
    RegisterMetaScreens();
    std::string first = report ? "Game" : options.scene;
#ifdef POMEREL_HAS_GAME_SCREEN
    // The level screen replaces the placeholder board (the frame report keeps measuring that one).
    if (!report) RegisterGameScreens();
    if (!report && !options.levelFile.empty()) {
        GameScreens::SetLevelFile(options.levelFile);
        first = "Game";
    }
#endif
    if (!director.HasScene(first)) {
        std::fprintf(stderr, "pomerel: no scene %s (Splash, Title, Stage, Game)\n", first.c_str());
        return 2;
    }
    director.LoadScene(first);

    std::unique_ptr<AutomationRunner> automation;
    bool quit = false;
    if (!options.automation.empty()) {
        AutomationRunner::Hooks hooks{
            [&](const std::string& path) { return window->Screenshot(director, path); },
            [&] { quit = true; }};
        automation =
            std::make_unique<AutomationRunner>(AutomationScript::Load(options.automation), director, hooks);
    }

    FrameReport frames, cpu;
    const int warmup = 30;  // the scene loads and the pictures are rasterised in these
    auto last = Clock::now();
    int frame = 0;
    while (!quit && !director.QuitRequested()) {
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        if (dt > 0.1) dt = 0.1;  // after a stall the game slows down rather than jumping
        if (report) dt = Timeline::kFrame;
        if (!window->PumpEvents(director)) break;
        GameServices::PollFrame();
        if (frame == 0) {
            // Half a centimetre of finger travel before a press turns into a drag.
            float dpi = 0;
            if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
            EventSystemDragModifier{}.Apply(director.Input(), dpi, window->Renderer().PixelsPerUnit());
        }
        Timeline::Main().AdvanceBy(dt);
        TweenManager::Instance().Update();
        if (report && frame >= warmup / 2) KeepPopupAnimating();
        window->Render(director);
        ++frame;
        if (report) {
            if (frame > warmup) {
                frames.milliseconds.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                cpu.milliseconds.push_back(ProcessCpuMs() - cpuStart);
            }
            if (static_cast<int>(frames.milliseconds.size()) >= options.frameReport) break;
            continue;
        }
        if (automation && !automation->Update(dt) && automation->Finished()) break;
        // Without a vertical sync (a virtual display) the loop keeps to about 60 frames a second.
        const auto spent = Clock::now() - start;
        const auto budget = std::chrono::microseconds(16'000);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }

    int status = 0;
    if (report) {
        std::printf("frame-report: %zu frames at 720x1280 (%s), 81 moving blocks and an animating popup\n",
                    frames.milliseconds.size(),
                    options.offscreen ? "off-screen software renderer" : "window");
        std::printf("frame-report: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", frames.Median(),
                    frames.Percentile(90), frames.Percentile(99), frames.Percentile(100));
        std::printf("frame-report: processor time a frame (all threads): median %.2f ms, p99 %.2f ms\n",
                    cpu.Median(), cpu.Percentile(99));
    }
    if (automation) {
        if (!automation->Finished()) Log::Error("automation: the window closed before the script ended");
        if (automation->Failures() > 0 || !automation->Finished()) status = 3;
    }
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const AppOptions options = AppOptions::Parse(argc, argv);
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) std::fprintf(stderr, "pomerel: %s\n", e.c_str());
        std::fputs(AppOptions::Usage(), stderr);
        return 2;
    }
    const int status = Run(options);
    // Every stored value was written when it changed; closing the settings file only tidies its
    // journal away.  Leaving without static destructors spares the long-lived services from
    // outliving one another.
    GameServices::Stop();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
