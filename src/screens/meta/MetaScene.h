#pragma once

#include "engine/Scene.h"

namespace pomerel {

// A scene of the game: the back key goes to the newest popup while any is open, and to the scene's
// own back action otherwise.
class MetaScene : public Scene {
public:
    using Scene::Scene;
    void OnBackKey() final;

protected:
    // The scene's back action when no popup is open.
    virtual void OnBack() {}
};

}  // namespace pomerel
