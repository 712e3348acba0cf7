#include "engine/SceneDirector.h"

#include "engine/Renderer.h"
#include "engine/TweenManager.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {

EventChannel<std::string_view> SceneDirector::OnSceneLoaded;
EventChannel<bool> SceneDirector::OnApplicationPause;

SceneDirector::SceneDirector() : canvas_("Canvas") {
    canvas_.size = kDesignSize;
    sceneLayer_ = canvas_.Create<Node>("Scenes");
    sceneLayer_->Stretch();
    overlayLayer_ = canvas_.Create<Node>("Overlay");
    overlayLayer_->Stretch();
    overlayLayer_->sortOrder = 1000;
    input_.onBack = [this] { BackKey(); };
    input_.onKey = [this](Key key) { KeyPress(key); };
    // The focus ring lies on the canvas itself, between the scenes and the overlay (the overlay's
    // children go with every unload; the ring stays for the program's life).
    keyboard_ = std::make_unique<KeyboardFocus>(input_, canvas_);
    // The scenes' nodes drop their tweens as they go, so the tween manager must outlive the director:
    // made first, it is destroyed after it (singletons end newest first).
    TweenManager::Instance().Touch();
}

SceneDirector::~SceneDirector() {
    UnloadAll();
}

void SceneDirector::UnloadAll() {
    runner_.StopAll();  // a scene half loaded goes with its loading sequence
    input_.PointerCancel();
    current_ = nullptr;
    loading_ = false;
    for (Node* layer : {overlayLayer_, sceneLayer_}) {
        while (!layer->Children().empty()) layer->Children().back()->DestroyImmediate();
    }
}

void SceneDirector::RegisterScene(std::string name, SceneFactory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool SceneDirector::HasScene(std::string_view name) const {
    return factories_.contains(name);
}

std::string_view SceneDirector::CurrentSceneName() const {
    return current_ != nullptr ? std::string_view(current_->SceneName()) : std::string_view();
}

Task SceneDirector::coLoadScene(std::string name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        Log::Error(Log::Text("No scene : ", name));
        co_return;
    }
    const SceneFactory factory = it->second;
    loading_ = true;
    // As an engine loads a scene in the background: the current one keeps running a frame or two.
    co_await NextFrame();
    std::unique_ptr<Scene> scene = factory();
    scene->active = false;
    Scene* raw = sceneLayer_->Add(std::move(scene));
    // Laid out before it is built, so lists and layouts made in Build know the screen's size.
    Layout();
    raw->UpdateLayoutFromParent();
    raw->Build();
    co_await NextFrame();
    input_.PointerCancel();
    if (current_ != nullptr) current_->DestroyImmediate();
    current_ = raw;
    current_->active = true;
    loading_ = false;
    Layout();
    current_->OnEnter();
    OnSceneLoaded.Raise(current_->SceneName());
}

void SceneDirector::LoadScene(std::string name) {
    runner_.Start(coLoadScene(std::move(name)));
}

void SceneDirector::SetCanvasSize(Vector2 size) {
    canvas_.size = size;
}

void SceneDirector::Layout() {
    canvas_.UpdateLayout(Affine{}, {0, 0}, {0.5f, 0.5f});
}

void SceneDirector::Draw(Renderer& renderer) {
    Layout();
    keyboard_->UpdateRing();
    keyboard_->Ring()->UpdateLayoutFromParent();
    canvas_.Draw(renderer, 1);
}

void SceneDirector::BackKey() {
    if (current_ != nullptr && !loading_) current_->OnBackKey();
}

void SceneDirector::KeyPress(Key key) {
    if (current_ == nullptr || loading_) return;
    Layout();
    switch (key) {
        case Key::Tab:
        case Key::BackTab:
            keyboard_->Next(key == Key::BackTab);
            return;
        case Key::Enter:
            if (keyboard_->Press()) return;
            break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            // The arrows move the board's cursor: the buttons' ring gives way to it.
            keyboard_->Clear();
            break;
        default:
            break;
    }
    current_->OnSceneKey(key);
}

void SceneDirector::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (current_ != nullptr) current_->OnApplicationPause(paused);
    OnApplicationPause.Raise(paused);
}

}  // namespace pomerel
