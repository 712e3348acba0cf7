#pragma once

#include "foundation/TaskRunner.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {

// The first scene: the game's name while the long-lived services come up one a frame, then the fade
// to "Title".
class SplashScene : public MetaScene {
public:
    SplashScene() : MetaScene("Splash") {}
    void Build() override;
    void OnEnter() override;

private:
    Task coStart();
    TaskRunner runner_;
};

}  // namespace pomerel
