/*
 * Drives the overlay that covers the game while it loads, reports the network, changes scenes or
 * shows a message. Time passes only when a test advances the main timeline; tweened values are
 * then brought up to date by TweenManager's Update. The scene fade also runs through
 * SceneDirector, which builds the target scene from a function registered under its name, so the
 * test registers it before fading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/SceneDirector.h"
#include "engine/Shutdown.h"
#include "engine/TweenManager.h"
#include "foundation/Timeline.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {
namespace {

Timeline& T() {
    return Timeline::Main();
}

TEST(Indicator, QuittingAfterTheOverlayHasGoneLeavesTheIndicatorNothingToTouch) {
    // Showing the indicator first makes sure that it and its overlay exist when the engine shuts
    // down.
    Indicator::Instance().Show(true);
    // The director takes its layers down first, the indicator goes with the other singletons after.
    ShutDownEngine();
    // HasInstance is asked because Instance() could create the indicator anew.
    EXPECT_FALSE(Indicator::HasInstance());
}

TEST(Indicator, LoadingAndNetworkIndicatorsShowAndHide) {
    Indicator& indicator = Indicator::Instance();
    EXPECT_FALSE(indicator.IsActive()) << "the overlay starts hidden";
    indicator.Show(false);
    EXPECT_TRUE(indicator.IsActive());
    // Show(false) brings up the indicator without darkening the screen; Show(true) adds the black
    // image at alpha 50 of 255, about a fifth.
    EXPECT_FALSE(indicator.imgBlack->active);
    indicator.Show(true);
    EXPECT_TRUE(indicator.imgBlack->active);
    EXPECT_EQ(indicator.imgBlack->color, Color::Bytes(0, 0, 0, 50));
    indicator.Hide();
    EXPECT_FALSE(indicator.IsActive());
    indicator.ShowNetwork();
    EXPECT_TRUE(indicator.IsNetworkShown());
    indicator.HideNetwork();
    EXPECT_FALSE(indicator.IsNetworkShown());
    // It lives above the scenes, on the overlay layer.
    EXPECT_TRUE(SceneDirector::Instance().OverlayLayer().IsAncestorOf(indicator.canvas));
}

TEST(Indicator, TheSceneFadeCoversLoadsUncoversAndCallsBack) {
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Title", [] { return std::make_unique<MetaScene>("Title"); });
    Indicator& indicator = Indicator::Instance();
    // With one picture in the list, the choice can only fall on it.
    indicator.tutorials = {"star"};
    // A negative start value makes a callback that never comes fail the time check at the end.
    double calledAt = -1;
    indicator.FadeScene("Title", 0, 1, [&] { calledAt = T().Now(); });
    T().AdvanceBy(0);  // the delay of 0 ends with the calls due now
    EXPECT_TRUE(indicator.objFade->active);
    EXPECT_EQ(indicator.imgTutorial->sprite, "star");
    // Just short of the 1.7 s of covering. The next step brings the total to 1.74 s, which takes
    // in the two loading frames as well.
    T().AdvanceBy(1.69);
    EXPECT_EQ(director.CurrentScene(), nullptr) << "loading starts after 1.7 s of covering";
    EXPECT_TRUE(indicator.animFade->CurrentState() == "Fade Scene Close");
    T().AdvanceBy(0.05);
    EXPECT_EQ(director.CurrentSceneName(), "Title") << "two frames of loading";
    EXPECT_EQ(indicator.animFade->CurrentState(), "Fade Scene Open");
    T().RunUntilIdle();
    // 1.7 s, two frames of loading, 1.2 s.
    EXPECT_NEAR(calledAt, 1.7 + 2 * Timeline::kFrame + 1.2, 1e-9);
    EXPECT_FALSE(indicator.objFade->active);
    EXPECT_FALSE(indicator.IsFading());
}

TEST(Indicator, TheMessageDropsAndFadesAndTheFlashGoesThereAndBack) {
    Indicator& indicator = Indicator::Instance();
    indicator.ShowMessage("Not enough coins", 1.0);
    EXPECT_EQ(indicator.txtMessage->Text(), "Not enough coins");
    EXPECT_EQ(indicator.txtMessage->alpha, 1.f);
    T().AdvanceBy(0.5);
    // Advancing the timeline alone does not move the tweened values; this does.
    TweenManager::Instance().Update();
    // The message ends at y = -100, so a curve that first runs backwards gives a positive y early
    // on.
    EXPECT_GT(indicator.txtMessage->position.y, 0.f) << "InBack first lifts a little";
    indicator.ShowWhiteEffect(0.8f, 0.2, 0.1);
    // 0.2 + 0.1 = 0.3 s after the call the flash is at its full 0.8, before it fades back to 0.
    T().AdvanceBy(0.3);
    TweenManager::Instance().Update();
    EXPECT_NEAR(indicator.imgWhite->color.a, 0.8f, 1e-5);
    T().RunUntilIdle();
    EXPECT_EQ(indicator.txtMessage->position, (Vector2{0, -100}));
    EXPECT_EQ(indicator.txtMessage->alpha, 0.f);
    EXPECT_EQ(indicator.imgWhite->color.a, 0.f);
}

}  // namespace
}  // namespace pomerel
