#pragma once

#include <string>

#include "engine/Input.h"
#include "engine/Node.h"

namespace pomerel {

// The root of one screen of the game ("Splash", "Title", "Stage", "Game").  The director makes it,
// calls Build over the loading frames, shows it, and destroys it when the next scene replaces it.
class Scene : public Node {
public:
    explicit Scene(std::string sceneName) : Node(sceneName), sceneName_(std::move(sceneName)) { Stretch(); }

    const std::string& SceneName() const { return sceneName_; }
    // Makes the scene's nodes (run while the scene loads, before it is shown).
    virtual void Build() {}
    // The scene is on screen.
    virtual void OnEnter() {}
    // The back key was released.
    virtual void OnBackKey() {}
    // A key for the scene itself (the board's cursor, the action items' numbers); buttons' Tab and
    // Enter and the back key are handled before it.
    virtual void OnSceneKey(Key /*key*/) {}
    // The app went to the background (paused) or came back.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    std::string sceneName_;
};

}  // namespace pomerel
