#include "screens/meta/SplashScene.h"

#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "net/GameCenterManager.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/SceneWidgets.h"
#include "screens/meta/SpritePool.h"

namespace pomerel {

void SplashScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    auto* star = Create<Image>("Logo", "star");
    star->size = {220, 220};
    star->position = {0, 160};
    auto* name = Create<Label>("Name", "Pomerel", 110);
    name->size = {640, 160};
    name->position = {0, -60};
    name->color = Color::Bytes(92, 62, 168);
}

void SplashScene::OnEnter() {
    if (Node* logo = Find("Logo")) Tweens::PunchScale(*logo, {0.25f, 0.25f}, 0.8, 6, 0.6f);
    runner_.Start(coStart());
}

Task SplashScene::coStart() {
    // The services wake one a frame, as on a phone, so the first frames stay smooth.
    SpritePool::Instance().Touch();
    co_await NextFrame();
    PrefabPool::Instance().Touch();
    co_await NextFrame();
    Indicator::Instance().Touch();
    co_await NextFrame();
    KelAnimation::Instance().Touch();
    co_await NextFrame();
    GameCenterManager::Instance().Touch();
    Log::Error("GameCenterManager Loaded");
    co_await Wait(0.8);
    Indicator::Instance().FadeScene("Title", 0, 1);
}

}  // namespace pomerel
