/*
 * Opens an SDL window or an off-screen surface with a renderer on it, feeds SDL's events to the
 * director's input and draws the director's canvas. UpdateView derives the scale and centre that
 * both drawing and ToCanvas use, so it runs before either. Render draws straight through draw_,
 * while RenderIfChanged records into next_, compares it with shown_ and replays it only on a
 * difference. shownValid_ links the two paths: it holds only while shown_ matches what was last
 * presented.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/SceneDirector.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {

namespace {

// The keys of keyboard play: arrows and Enter or Space on the board, Tab and Shift+Tab over the
// buttons, 1 to 4 for the action items.
Key MapKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        // SDL reports Shift+Tab as SDLK_TAB with a modifier, so the two directions are told apart
        // here.
        case SDLK_TAB: return (key.mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_1:
        case SDLK_KP_1: return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Digit3;
        case SDLK_4:
        case SDLK_KP_4: return Key::Digit4;
        // PumpEvents ignores Key::None, so an unmapped key sends no KeyDown.
        default: return Key::None;
    }
}

}  // namespace

// Each failure leaves renderer_ null and a text in error_, so Ok() must be checked before anything
// that reaches draw_, shown_ or next_, which are made last.
SdlWindow::SdlWindow(const Options& o) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = Log::Text("SDL video could not start: ", SDL_GetError());
        return;
    }
    // SDL applies this hint when a texture is created, so it is set before there is a renderer to
    // create one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (o.offscreen) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // A null target_ leaves renderer_ null too, and the shared check below reports both cases.
        if (target_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(target_);
    } else {
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            error_ = Log::Text("The window could not open: ", SDL_GetError());
            return;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        // Without an accelerated renderer the software one takes over, and the vsync request is
        // dropped with it.
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        error_ = Log::Text("No renderer: ", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    draw_ = std::make_unique<SdlRenderer>(renderer_);
    // Both recordings are built on *draw_, so draw_ has to exist first.
    shown_ = std::make_unique<FrameRecording>(*draw_);
    next_ = std::make_unique<FrameRecording>(*draw_);
    // Lets SDL send the SDL_TEXTINPUT events that PumpEvents passes on.
    SDL_StartTextInput();
}

// Tears down in dependency order: draw_ uses renderer_, and renderer_ draws into target_ or
// window_.
SdlWindow::~SdlWindow() {
    draw_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "";
    return info.name;
}

// Real output pixels, which can outnumber window points on a high-density display; zero by zero
// without a renderer.
Vector2 SdlWindow::PixelSize() const {
    int w = 0, h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::UpdateView(SceneDirector& director) {
    const Vector2 px = PixelSize();
    const Vector2 design = SceneDirector::kDesignSize;
    // The smaller ratio makes the whole design fit. For a 720 x 1280 design, 540 x 1200 pixels
    // give min(0.75, 0.9375) = 0.75 and so a canvas of 720 x 1600. The floor keeps the divisions
    // by scale_ finite when the output size is zero.
    const float scale = std::max(1e-3f, std::min(px.x / design.x, px.y / design.y));
    const Vector2 centre{px.x / 2, px.y / 2};
    // The same recording lands on other pixels under a new view, so comparing recordings alone
    // would miss this change.
    if (scale != scale_ || centre != centre_) shownValid_ = false;
    scale_ = scale, centre_ = centre;
    // The canvas fills the window: the design fits, the longer side gets the rest.
    director.SetCanvasSize({px.x / scale_, px.y / scale_});
    draw_->SetView(scale_, centre_);
}

Vector2 SdlWindow::ToCanvas(float px, float py) const {
    // Mouse positions come in window points; the renderer may have more pixels (high density).
    float x = px, y = py;
    if (window_ != nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const Vector2 out = PixelSize();
        if (ww > 0 && wh > 0) x *= out.x / static_cast<float>(ww), y *= out.y / static_cast<float>(wh);
    }
    // Canvas coordinates start at the centre with y pointing up. With 540 x 960 pixels and a scale
    // of 0.75, the top right corner (540, 0) becomes (360, 640).
    return {(x - centre_.x) / scale_, (centre_.y - y) / scale_};
}

bool SdlWindow::PumpEvents(SceneDirector& director) {
    // ToCanvas below needs the current scale and centre.
    UpdateView(director);
    InputRouter& input = director.Input();
    // One time is shared by every event handled in this call.
    const double now = Timeline::Main().Now();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                // Returns at once; events still queued stay unhandled.
                return false;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are
                // skipped because the finger cases already deliver them.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    input.PointerDown(
                        ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), now);
                }
                break;
            case SDL_MOUSEMOTION:
                // Only drags are passed on; hovering without a press sends nothing.
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                    input.PointerMove(
                        ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), now);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press that was passed on, so downs and ups stay
                // paired.
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    input.PointerUp(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                    now);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are 0..1 of the window; ToCanvas takes window points.
                int ww = 0, wh = 0;
                if (window_ != nullptr) SDL_GetWindowSize(window_, &ww, &wh);
                const Vector2 p =
                    ToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                if (e.type == SDL_FINGERDOWN) input.PointerDown(p, now);
                if (e.type == SDL_FINGERMOTION) input.PointerMove(p, now);
                if (e.type == SDL_FINGERUP) input.PointerUp(p, now);
                break;
            }
            case SDL_KEYDOWN:
                // A held key acts once, however long it repeats.
                if (e.key.repeat != 0) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    input.KeyDown(Key::Back);
                } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    input.KeyDown(Key::Backspace);
                } else if (const Key key = MapKey(e.key.keysym); key != Key::None) {
                    input.KeyDown(key);
                }
                break;
            case SDL_TEXTINPUT:
                // Typed characters arrive here apart from their key events, so typing 1 gives both
                // Key::Digit1 and the text "1".
                input.TextInput(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                // Whatever happened to the window, the next frame is drawn afresh (an uncovered or
                // resized window has lost what was on it).
                shownValid_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    director.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    director.SetApplicationPaused(false);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void SdlWindow::Render(SceneDirector& director) {
    DrawFrame(director);
    SDL_RenderPresent(renderer_);
    draw_->Fonts().EndFrame();
    // This frame was not recorded, so shown_ no longer describes the screen and the next
    // RenderIfChanged must draw.
    shownValid_ = false;
}

bool SdlWindow::RenderIfChanged(SceneDirector& director) {
    UpdateView(director);
    // After the swap below, next_ still holds an older frame.
    next_->Clear();
    director.Draw(*next_);
    // Nothing has touched the renderer yet, so the presented frame simply stays.
    if (shownValid_ && next_->SameAs(*shown_)) return false;
    draw_->drawCalls = 0;
    SDL_SetRenderDrawColor(renderer_, 46, 38, 74, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // The first frame of a new scene lets go of the pictures the last one drew and this one does not.
    const Scene* scene = director.IsLoading() ? nullptr : director.CurrentScene();
    // While loading, scene is null and nothing is trimmed. trimmedFor_ is only compared, never
    // followed.
    const bool trim = scene != nullptr && scene != trimmedFor_;
    // Marking must come before the replay and dropping after it, so that pictures used by this
    // frame survive.
    if (trim) draw_->Sprites().MarkUnused();
    next_->Replay(*draw_);
    if (trim) {
        draw_->Sprites().DropUnused();
        trimmedFor_ = scene;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    draw_->Fonts().EndFrame();
    // The frame just presented becomes shown_, and the old recording is reused for the next one.
    shown_->Swap(*next_);
    shownValid_ = true;
    return true;
}

// Draws without presenting, so Render can show the result and Screenshot can read it back.
void SdlWindow::DrawFrame(SceneDirector& director) {
    UpdateView(director);
    draw_->drawCalls = 0;
    // Outside the canvas (never seen on a phone-shaped window) a calm backdrop colour.
    SDL_SetRenderDrawColor(renderer_, 46, 38, 74, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    director.Draw(*draw_);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlWindow::Screenshot(SceneDirector& director, const std::string& path) {
    // Read back before presenting: after a swap the back buffer's contents are undefined.
    DrawFrame(director);
    const Vector2 px = PixelSize();
    const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    // SDL_image reports through SDL's own error text, so this covers a failed read and a failed
    // save alike.
    if (!ok) Log::Error(Log::Text("Screenshot ", path, " failed: ", SDL_GetError()));
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace pomerel
