// The game: an SDL window in portrait, the scenes of the game, and the optional automation and
// frame-time report used by tests and developers.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "app/AppOptions.h"
#include "app/FrameReport.h"
#include "app/Services.h"
#include "app/AnalyticsWiring.h"
#include "editor/EditorScreens.h"
#include "engine/Automation.h"
#include "engine/Resources.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "engine/sdl/SdlWindow.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "screens/meta/EventSystemDragModifier.h"
#include "screens/meta/MetaScreens.h"
#include "screens/meta/SplashScene.h"
#ifdef POMEREL_HAS_GAME_SCREEN
#include "screens/game/GameScreens.h"
#endif
#include "screens/meta/ScreenSafeArea.h"

#ifdef POMEREL_HAS_AUDIO
#include "audio/AudioDevice.h"
#include "audio/ButtonClickSound.h"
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

// The sound device, when that part of the game is built in.
struct Services {
#ifdef POMEREL_HAS_AUDIO
    Subscription clickSounds;
#endif
    void Start() {
#ifdef POMEREL_HAS_AUDIO
        AudioDevice::Install(std::make_shared<SdlAudioDevice>());
        clickSounds = ButtonClickSound::Listen(Button::OnClickSound);
        // The music and effect players come up in the splash's order; the title starts the music.
#endif
    }
};

// The frame report's player: starts level 1, then taps cells all over the board through the
// automation path, a tap every 0.3 s (taps while the board is busy are ignored, as a finger's are),
// so the board keeps clearing, falling and refilling; the first tap closes the tutorial page.
AutomationScript FrameReportScript() {
    std::string text = "expect StartPopup\ntap btnStart\nwait 1.5\n";
    for (int i = 0; i < 400; ++i) {
        const int x = (i * 5 + i / 9) % 9, y = (i * 7 + 3) % 9;
        text += "tapcell " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.3\n";
    }
    return AutomationScript::Parse(text);
}

// How long the loop may sleep when the frame drew nothing new: until the timeline's next call
// (a tween's frame, a timer, a request's poll), else a second (the clock of a still screen still
// moves on, so an answer or a timer is never late by more than that).
double IdleWait() {
    Timeline& timeline = Timeline::Main();
    const double next = timeline.NextTime();
    if (next < 0) return 1.0;
    return std::clamp(next - timeline.Now(), 0.0, 1.0);
}

int Loop(const AppOptions& options, SdlWindow& window, SceneDirector& director);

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
    GameServices::Start({options.serverUrl, options.dataDir, {}, {}, options.offline, options.adsFail, options.storeFail});
    GameServices::StartDevice(options.language);
    Services services;
    services.Start();

    SceneDirector& director = SceneDirector::Instance();
    ScreenSafeArea::SetPlatform({}, [&] { return window->PixelSize(); });
    RegisterMetaScreens();
    AnalyticsWiring analyticsWiring;
    std::string first = options.scene;
    std::string levelFile = options.levelFile;
#ifdef POMEREL_HAS_GAME_SCREEN
    RegisterGameScreens();
    RegisterEditorScreens();
    // The frame report plays level 1 on the level screen (or the --level-file given), opened the
    // way --level-file opens it; with another scene asked for (--scene Stage) it measures that one.
    const bool sceneAsked = options.scene != AppOptions{}.scene;
    if (report && levelFile.empty() && !sceneAsked) {
        levelFile = (Resources::Root() / "Levels" / "level_1.txt").string();
    }
    if (!levelFile.empty()) {
        GameScreens::SetLevelFile(levelFile);
        first = "Game";
    }
#endif
    // Opened on another scene, the game starts at once what the splash would have started.
    if (first != "Splash" && director.HasScene(first)) SplashScene::StartServicesAtOnce();
    // How long the start-up took until each scene was on screen (developers read the title's line).
    const auto launched = Clock::now();
    Subscription shown = SceneDirector::OnSceneLoaded.Subscribe([launched](std::string_view name) {
        const double seconds = std::chrono::duration<double>(Clock::now() - launched).count();
        Log::Error(Log::Text("Scene ", name, " on screen ", static_cast<int>(seconds * 1000), " ms after the window opened"));
    });
    int status = 0;
    if (!director.HasScene(first)) {
        std::fprintf(stderr, "pomerel: no scene %s (Splash, Title, Stage, Game, Gallery)\n", first.c_str());
        status = 2;
    } else {
        director.LoadScene(first);
        status = Loop(options, *window, director);
    }
    window->Renderer().SetDrawLog(nullptr);
    // Everything ends while the window and SDL still exist: scenes, tweens, services, the sound
    // device, the HTTP worker and the settings file, in an order that never reaches a part gone.
    GameServices::ShutDown();
    services = {};
    window.reset();
    SDL_Quit();
    return status;
}

int Loop(const AppOptions& options, SdlWindow& windowRef, SceneDirector& director) {
    SdlWindow* window = &windowRef;
    const bool report = options.frameReport > 0;
    std::unique_ptr<AutomationRunner> automation;
    AutomationRunner::Hooks hooks{[&](const std::string& path) { return window->Screenshot(director, path); },
                                  [&] { director.Quit(); }};
    if (!options.automation.empty()) {
        automation =
            std::make_unique<AutomationRunner>(AutomationScript::Load(options.automation), director, hooks);
    } else if (report) {
        automation = std::make_unique<AutomationRunner>(FrameReportScript(), director, hooks);
    }
    std::FILE* dump = nullptr;
    if (report && !options.frameDump.empty()) {
        dump = std::fopen(options.frameDump.c_str(), "w");
        if (dump == nullptr) std::fprintf(stderr, "pomerel: cannot write %s\n", options.frameDump.c_str());
    }

    FrameReport frames, cpu;
    // Frames are measured from the first tap on the board (the script's fourth step) and a second
    // more, when the scene has loaded, the start panel has gone and every picture is rasterised.
    int measureFrom = -1;
    auto last = Clock::now();
    double slept = 0;  // how long the last frame waited on purpose: the clock follows that wait
    int frame = 0;
    while (!director.QuitRequested()) {
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        // After a stall the game slows down rather than jumping; a chosen wait is no stall.
        dt = std::min(dt, std::max(0.1, slept + 0.05));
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
        ++frame;
        if (report) {
            const bool measured = measureFrom >= 0 && frame >= measureFrom;
            if (measured && dump != nullptr) window->Renderer().SetDrawLog(dump);
            window->Render(director);
            if (measured) {
                if (dump != nullptr) window->Renderer().EndFrameLog(), window->Renderer().SetDrawLog(nullptr);
                frames.milliseconds.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                cpu.milliseconds.push_back(ProcessCpuMs() - cpuStart);
            }
            if (automation) automation->Update(dt);
            // A script of fewer steps starts the measure when it ends, so the report always finishes.
            if (measureFrom < 0 && automation && (automation->NextStep() >= 4 || automation->Finished())) {
                measureFrom = frame + 60;
            }
            if (static_cast<int>(frames.milliseconds.size()) >= options.frameReport) break;
            continue;
        }
        const bool drawn = window->RenderIfChanged(director);
        if (automation && !automation->Update(dt) && automation->Finished()) break;
        // Without a vertical sync (a virtual display) the loop keeps to about 60 frames a second.
        // A frame that showed nothing new sleeps until input or the timeline's next call.
        const auto spent = Clock::now() - start;
        const auto budget = std::chrono::microseconds(16'000);
        slept = 0;
        if (!drawn) {
            double wait = IdleWait();
            if (automation) wait = std::min(wait, automation->WaitLeft());
            if (wait > 0.017) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
                slept = wait;
                continue;
            }
        }
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    if (dump != nullptr) std::fclose(dump);

    int status = 0;
    if (report) {
        std::printf("frame-report: %zu frames at 720x1280 (%s), scene %.*s played by automation\n",
                    frames.milliseconds.size(), options.offscreen ? "off-screen software renderer" : "window",
                    static_cast<int>(director.CurrentSceneName().size()), director.CurrentSceneName().data());
        std::printf("frame-report: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", frames.Median(),
                    frames.Percentile(90), frames.Percentile(99), frames.Percentile(100));
        std::printf("frame-report: processor time a frame (all threads): median %.2f ms, p99 %.2f ms\n",
                    cpu.Median(), cpu.Percentile(99));
    }
    if (automation && !report) {
        // The game asking to quit (the quit popup's yes) ends a script early without a fault.
        const bool ended = automation->Finished() || director.QuitRequested();
        if (!ended) Log::Error("automation: the window closed before the script ended");
        if (automation->Failures() > 0 || !ended) status = 3;
    }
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
    // Every stored value was written when it changed; Run ends the services in order before it
    // returns, so the program's own end (static destructors, the leak check under ASan) finds none.
    return Run(options);
}
