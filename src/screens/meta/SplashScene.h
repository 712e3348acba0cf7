#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/TaskRunner.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {

// The first scene: the game's name while the game starts its services in their order (the social
// login, the launch counter, the store a frame later, then one long-lived service a frame), then
// after a second the fade to "Title".
class SplashScene : public MetaScene {
public:
    SplashScene() : MetaScene("Splash") {}
    void Build() override;
    void OnEnter() override;

    // The same start-up at once, for a game opened straight on another scene (developers'
    // --scene and --level-file): the services the splash would have started, in its order.
    static void StartServicesAtOnce();

    // The start-up steps, each usable alone (tests).
    static void StartSocialLogin();
    static void CountLaunch();
    static void SetupStore();  // connects the store with the game's products
    // The long-lived services, one a call: false once every one is made.
    static bool LoadNextService(int step);
    // The stored first start as ticks of 100 ns since 0001-01-01 (UTC).
    static long long TicksSinceYearOne(long long unixSeconds);

    // Whether the splash's start-up has run in this process (its services are made once).
    static bool& Started();

private:
    Task coStart();
    Task coLoadServices();
    TaskRunner runner_;
    bool servicesDone_ = false;
};

}  // namespace pomerel
