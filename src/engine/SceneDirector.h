#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/InputRouter.h"
#include "engine/KeyboardFocus.h"
#include "engine/Scene.h"
#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"
#include "foundation/Task.h"
#include "foundation/TaskRunner.h"

namespace pomerel {

class Renderer;

// Holds what is on screen: the canvas, the current scene under it, and an overlay layer above that
// survives scene changes (the indicator, fades).  Scenes are made by name through registered
// factories and loaded over a few frames.  The backend feeds it the canvas size and input and asks
// it to draw; it never touches a window itself.
class SceneDirector : public KelSingleton<SceneDirector> {
    friend class KelSingleton<SceneDirector>;

public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    static constexpr Vector2 kDesignSize{720, 1280};

    void RegisterScene(std::string name, SceneFactory factory);
    bool HasScene(std::string_view name) const;

    // Loads the scene over a few frames and puts it on screen in place of the current one.  An
    // unknown name is logged and leaves the current scene.
    Task coLoadScene(std::string name);
    // Starts coLoadScene on the director's own runner.
    void LoadScene(std::string name);
    bool IsLoading() const { return loading_; }

    Scene* CurrentScene() const { return current_; }
    std::string_view CurrentSceneName() const;
    Node& Canvas() { return canvas_; }
    Node& SceneLayer() { return *sceneLayer_; }
    Node& OverlayLayer() { return *overlayLayer_; }
    InputRouter& Input() { return input_; }
    KeyboardFocus& Keyboard() { return *keyboard_; }

    // The canvas in design units: one side matches the design, the other follows the window's shape.
    void SetCanvasSize(Vector2 size);
    Vector2 CanvasSize() const { return canvas_.size; }
    // Lays out the whole canvas (drawing and input do this themselves).
    void Layout();
    void Draw(Renderer& renderer);

    // Back key and app focus, as the backend sees them.
    void BackKey();
    // Any other key no text field took: Tab and Shift+Tab walk the top layer's buttons, Enter
    // presses the focused one; the rest (and Enter with nothing focused) go to the scene.
    void KeyPress(Key key);
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }

    // Destroys the current scene and everything on the overlay layer now, while every service the
    // scenes use still runs (the first step of ShutDownEngine; the director's destructor does it too).
    void UnloadAll();

    // The one way the game quits: the quit question's yes (the back key or Escape on the title
    // asks it) and an automation's "quit" come here; the app ends its loop when it sees this and
    // ends the services in order (GameServices::ShutDown).
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    static EventChannel<std::string_view> OnSceneLoaded;
    static EventChannel<bool> OnApplicationPause;

    ~SceneDirector();

private:
    SceneDirector();
    Node canvas_;
    Node* sceneLayer_;
    Node* overlayLayer_;
    InputRouter input_{canvas_};
    std::unique_ptr<KeyboardFocus> keyboard_;
    Scene* current_ = nullptr;
    bool loading_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::map<std::string, SceneFactory, std::less<>> factories_;
    TaskRunner runner_;
};

}  // namespace pomerel
