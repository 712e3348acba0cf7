/*
 * Drives the engine without a window, using text scripts, a scene director and hand-stepped
 * frames. A script is parsed into steps and errors, and the runner then plays the steps against
 * the current scene, one Update per frame, until it returns false. Scenes load over frames of the
 * shared timeline, so the tests run that timeline before they touch a scene. Registered steps,
 * registered scenes and the timeline are shared state, not owned by one test. The animator and
 * scene director are also tested on their own.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

TEST(AutomationScript, ReadsEveryStepAndNamesTheLinesItCannotRead) {
    // A step the store registers, which takes its product.
    AutomationScript::RegisterStep("purchase", {true, [](const std::string&, std::string&) { return true; }});
    auto script = AutomationScript::Parse(
        "# a comment\n\ntap ButtonPlay\ntapcell 3 4\nback\nwait 1.5\nscreenshot out.png\nquit\n"
        "tap\nwait soon\ntapcell 1\njump\npurchase com.korvanta.pomerel.iap.coin2\npurchase\n");
    // Seven of the nine lines up to the last good one are not the whole story: the comment and the
    // blank line give neither step nor error, five later lines fail, and the good purchase among
    // them is still read.
    ASSERT_EQ(script.steps.size(), 7u);
    EXPECT_EQ(script.steps[0].argument, "ButtonPlay");
    EXPECT_EQ(script.steps[1].x, 3);
    EXPECT_EQ(script.steps[1].y, 4);
    EXPECT_EQ(script.steps[3].seconds, 1.5);
    EXPECT_EQ(script.steps[4].argument, "out.png");
    EXPECT_EQ(script.steps[5].kind, AutomationStep::Kind::Quit);
    // Registered verbs share the kind Extra and are told apart by the verb kept in the step.
    EXPECT_EQ(script.steps[6].kind, AutomationStep::Kind::Extra);
    EXPECT_EQ(script.steps[6].verb, "purchase");
    EXPECT_EQ(script.steps[6].argument, "com.korvanta.pomerel.iap.coin2");
    ASSERT_EQ(script.errors.size(), 5u);
    EXPECT_NE(script.errors[0].find("line 9"), std::string::npos);
    EXPECT_NE(script.errors[3].find("jump"), std::string::npos);
}

TEST(AutomationScript, ExpectTakesANameAndAnOptionalTimeOfFiveSecondsByDefault) {
    auto script = AutomationScript::Parse("expect WinPopup\nexpect Stage 15\nexpect\nexpect Game soon\n");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].kind, AutomationStep::Kind::Expect);
    EXPECT_EQ(script.steps[0].argument, "WinPopup");
    EXPECT_EQ(script.steps[0].seconds, 5);
    EXPECT_EQ(script.steps[1].argument, "Stage");
    EXPECT_EQ(script.steps[1].seconds, 15);
    // The expect without a name and the one whose time is not a number.
    EXPECT_EQ(script.errors.size(), 2u);
}

// A scene with two buttons, one of them under a cover.
class TwoButtons : public Scene {
public:
    TwoButtons() : Scene("Test") {}
    void Build() override {
        auto* play = Create<Button>("ButtonPlay");
        // Moves this button away from the cover, which stays at the default position together with
        // ButtonHidden.
        play->position = {0, 200};
        play->AddListener([this] { ++plays; });
        auto* hidden = Create<Button>("ButtonHidden");
        auto* cover = Create<Node>("Cover");
        // The cover is created after ButtonHidden and so lies over it. As a raycast target it
        // catches the tap meant for the button.
        cover->raycastTarget = true;
        (void)hidden;
    }
    void OnBackKey() override { ++backs; }
    int plays = 0, backs = 0;
};

TEST(AutomationRunner, TapsByNameThroughTheRealInputAndWaitsFrameByFrame) {
    LogCapture log;
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Test", [] { return std::make_unique<TwoButtons>(); });
    director.LoadScene("Test");
    std::vector<std::string> shots;
    bool quit = false;
    // The hooks only record what they are asked to do, so no window is needed. Returning true
    // reports the screenshot as taken.
    AutomationRunner runner(
        AutomationScript::Parse("tap ButtonPlay\nwait 0.05\ntap ButtonHidden\ntap ButtonNone\ntapcell 1 1\n"
                                "back\nscreenshot a.png\nquit\ntap ButtonPlay\n"),
        director,
        {[&](const std::string& p) {
             shots.push_back(p);
             return true;
         },
         [&] { quit = true; }});
    EXPECT_TRUE(runner.Update(Timeline::kFrame)) << "steps wait for the scene to load";
    // The scene is built while the timeline runs. The runner's own updates do not advance it here.
    Timeline::Main().RunFor(0.1);
    auto* scene = dynamic_cast<TwoButtons*>(director.CurrentScene());
    ASSERT_NE(scene, nullptr);
    // Runs the tap and goes on into the wait within the same update. Two frames make 0.033 s and
    // three 0.05 s, and the remaining steps then run together in the fourth update.
    EXPECT_TRUE(runner.Update(Timeline::kFrame));
    EXPECT_EQ(scene->plays, 1);
    EXPECT_TRUE(runner.Update(Timeline::kFrame));  // 0.033 s of the wait
    EXPECT_TRUE(runner.Update(Timeline::kFrame));
    EXPECT_FALSE(runner.Update(Timeline::kFrame)) << "the script ends at quit";
    EXPECT_TRUE(quit);
    EXPECT_EQ(scene->plays, 1) << "nothing after quit runs";
    EXPECT_EQ(scene->backs, 1);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
    // The covered button, the unknown button and the missing board. A failed step is counted and
    // logged, and the script goes on.
    EXPECT_EQ(runner.Failures(), 3);
    EXPECT_TRUE(log.Contains("tap ButtonHidden: covered by Cover"));
    EXPECT_TRUE(log.Contains("tap ButtonNone: no such button on screen"));
    EXPECT_TRUE(log.Contains("tapcell 1 1: no board on screen"));
}

TEST(AutomationRunner, RunsTheStepsServicesRegisterAndFailsThemWithTheirReason) {
    std::vector<std::string> heard;
    // The handler gets the argument and a string to fill with the reason. Its return value says
    // whether the step succeeded.
    AutomationScript::RegisterStep("ring", {true, [&](const std::string& bell, std::string& why) {
        heard.push_back(bell);
        if (bell == "cracked") why = "that bell does not ring";
        return bell != "cracked";
    }});
    const auto script = AutomationScript::Parse("ring big\nring\nring cracked\nring a b\n");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.errors.size(), 2u) << "a registered step takes exactly its argument";

    LogCapture log;
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Test", [] { return std::make_unique<TwoButtons>(); });
    director.LoadScene("Test");
    Timeline::Main().RunFor(0.1);
    AutomationRunner runner(script, director, {});
    // Neither step takes time, so one update plays both and ends the script.
    EXPECT_FALSE(runner.Update(Timeline::kFrame));
    EXPECT_EQ(heard, (std::vector<std::string>{"big", "cracked"}));
    // Two lines that could not be read plus the cracked bell: parse errors count as failures of
    // the run.
    EXPECT_EQ(runner.Failures(), 3);
    EXPECT_TRUE(log.Contains("line 3: ring cracked: that bell does not ring"));
}

// A list ten times taller than its view.
class LongList : public Scene {
public:
    LongList() : Scene("Test") {}
    void Build() override {
        list = Create<ScrollView>("List");
        // The view is 100 high and its content 1000, which leaves 900 to scroll.
        list->size = {200, 100};
        list->Content()->size = {200, 1000};
    }
    ScrollView* list = nullptr;
};

TEST(AutomationRunner, ScrollsAViewEvenlyFrameByFrameAndFailsOnAViewNotOnScreen) {
    LogCapture log;
    // A step gives the view, the position and the time in seconds. Position 1 is the top and 0 the
    // bottom, while the scroll offset grows downward from 0 to 900.
    const auto script = AutomationScript::Parse("scroll List 0 0.1\nscroll List 1 0\nscroll Nothing 0 1\n"
                                                "scroll List 2 1\nscroll List 0\n");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.errors.size(), 2u) << "a position outside 0..1 or a missing time cannot be read";
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Test", [] { return std::make_unique<LongList>(); });
    director.LoadScene("Test");
    Timeline::Main().RunFor(0.1);
    auto* scene = dynamic_cast<LongList*>(director.CurrentScene());
    ASSERT_NE(scene, nullptr);
    AutomationRunner runner(script, director, {});
    // The first update only starts the scroll. The next two each add 0.05 s of its 0.1 s, moving
    // the offset to 450 and then 900.
    EXPECT_TRUE(runner.Update(0.05)) << "the scroll starts at the top";
    EXPECT_FLOAT_EQ(scene->list->Scroll().y, 0);
    EXPECT_TRUE(runner.Update(0.05));
    EXPECT_NEAR(scene->list->Scroll().y, 450, 0.5) << "half its time: half the way down";
    EXPECT_TRUE(runner.Update(0.05));
    EXPECT_NEAR(scene->list->Scroll().y, 900, 0.5) << "at the bottom";
    // The scroll of no time jumps back to the top in one frame; the missing view fails.
    EXPECT_FALSE(runner.Update(0.05));
    EXPECT_FLOAT_EQ(scene->list->Scroll().y, 0);
    EXPECT_EQ(runner.Failures(), 3);
    EXPECT_TRUE(log.Contains("scroll Nothing: no such scroll view on screen"));
}

TEST(Animator, PlaysNamedStatesRaisesEventsAndLogsAnUnknownStateOnce) {
    LogCapture log;
    Node parent;
    Node* popup = parent.Create<Node>("Popup");
    Animator animator(*popup);
    std::vector<std::string> events, ended;
    animator.onEvent = [&](std::string_view e) { events.emplace_back(e); };
    animator.onStateEnd = [&](std::string_view s) { ended.emplace_back(s); };
    EXPECT_FALSE(animator.Play("No Such State"));
    EXPECT_FALSE(animator.Play("No Such State"));
    // Play reports failure both times, but the log names the state once.
    EXPECT_EQ(log.Count("No animation state : No Such State"), 1);
    ASSERT_TRUE(animator.Play("Popup - Complete Open"));
    EXPECT_TRUE(animator.IsPlaying("Popup - Complete Open"));
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(popup->alpha, 1.f);
    ASSERT_TRUE(animator.Play("Popup - Complete Close"));
    // Jumps to the end of the state without running the timeline. The end value, the Close event
    // and the end callback must still arrive.
    animator.FinishCurrent();
    EXPECT_EQ(popup->alpha, 0.f);
    EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Popup - Complete Open", "Popup - Complete Close"}));
    // The "Destroy" event removes the animated node.
    animator.RaiseEvent("Destroy");
    // The node is looked for only after the timeline has run, and the popup pointer must not be
    // used from here on.
    Timeline::Main().RunUntilIdle();
    EXPECT_TRUE(parent.Children().empty());
}

TEST(SceneDirector, LoadsScenesOverFramesAndAnUnknownNameKeepsTheCurrentOne) {
    LogCapture log;
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Test", [] { return std::make_unique<TwoButtons>(); });
    std::vector<std::string> loaded;
    auto sub = SceneDirector::OnSceneLoaded.Subscribe([&](std::string_view n) { loaded.emplace_back(n); });
    director.LoadScene("Test");
    // LoadScene only starts the load, so until the timeline runs there is no current scene.
    EXPECT_TRUE(director.IsLoading());
    EXPECT_EQ(director.CurrentScene(), nullptr);
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(director.CurrentSceneName(), "Test");
    director.LoadScene("Nowhere");
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(director.CurrentSceneName(), "Test");
    EXPECT_TRUE(log.Contains("No scene : Nowhere"));
    // The failed load raises no loaded event, so listeners hear of Test alone.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Test"}));
    // Losing and regaining focus is the app pausing and resuming.
    std::vector<bool> pauses;
    auto p = SceneDirector::OnApplicationPause.Subscribe([&](bool v) { pauses.push_back(v); });
    director.SetApplicationPaused(true);
    // Repeating the same state is not a change and must not raise a second event.
    director.SetApplicationPaused(true);
    director.SetApplicationPaused(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace pomerel
