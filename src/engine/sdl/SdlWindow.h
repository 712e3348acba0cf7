#pragma once

#include <memory>
#include <string>

#include "engine/FrameRecording.h"
#include "engine/sdl/SdlRenderer.h"
#include "foundation/Vector.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace pomerel {

class Scene;
class SceneDirector;

// The game's window: portrait, resizable, the 720 x 1280 design canvas scaled to fit with the
// spare length given to the canvas (so anchored layouts follow the window's shape).  It turns SDL's
// events into the director's input (mouse and touch; Escape and the Android back key are the back
// key; losing and regaining focus pauses and resumes the app), draws the director's scene and
// saves screenshots.  Without a display it can draw into an off-screen picture instead.
class SdlWindow {
public:
    struct Options {
        int width = 540, height = 960;  // window pixels
        bool offscreen = false;         // no window: draw into a picture of that size
        bool vsync = true;
        std::string title = "Pomerel";
    };

    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Handles the pending events; returns false when the window was closed.
    bool PumpEvents(SceneDirector& director);
    // Clears, draws the director's canvas and shows the frame.
    void Render(SceneDirector& director);
    // The same, but only when the frame differs from the one on screen (or the window was uncovered,
    // resized or changed scale); returns whether it drew.  A still screen costs no pixels.
    bool RenderIfChanged(SceneDirector& director);
    // Draws the current frame and saves it as a PNG (without showing it).
    bool Screenshot(SceneDirector& director, const std::string& path);
    SdlRenderer& Renderer() { return *draw_; }
    // SDL's name for the renderer drawing the frames ("software", "opengl", ...).
    std::string RendererName() const;
    Vector2 PixelSize() const;

private:
    void UpdateView(SceneDirector& director);
    void DrawFrame(SceneDirector& director);
    Vector2 ToCanvas(float px, float py) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // off-screen picture
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    const Scene* trimmedFor_ = nullptr;  // the scene whose first frame last trimmed the pictures
    std::string error_;
    float scale_ = 1;
    Vector2 centre_;
    bool mouseDown_ = false;
    // The frame on screen and the one being made, for RenderIfChanged.
    std::unique_ptr<FrameRecording> shown_, next_;
    bool shownValid_ = false;
};

}  // namespace pomerel
