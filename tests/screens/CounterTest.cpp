/*
 * Checks how a label's number runs from one value to another, one step a frame, by reading its
 * text at chosen moments. The tests start counts through the shared KelAnimation instance, then
 * move the main timeline by hand, so the results depend on simulated time and not on the real
 * clock. RunUntilIdle plays whatever remains, which is how the end values are reached.
 */
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "foundation/Timeline.h"
#include "screens/meta/KelAnimation.h"

namespace pomerel {
namespace {

Timeline& T() {
    return Timeline::Main();
}

TEST(NumberCount, StepsEveryFrameAndLandsOnTheTarget) {
    Label label("Coins", "100");
    // 100 -> 400 over 0.5 s: a step of 300 / 30 = 10 a frame.
    KelAnimation::Instance().AnimateNumberUGUI(&label, 100, 400, 0.5, 0.25);
    T().AdvanceBy(0.25);
    EXPECT_EQ(label.Text(), "110") << "the first step comes right after the delay";
    EXPECT_TRUE(KelAnimation::Instance().IsCounting(&label));
    // One step has been made, so ten more frames add 10 × 10 to 110 and give 210.
    T().AdvanceBy(Timeline::kFrame * 10);
    EXPECT_EQ(label.Text(), "210");
    T().RunUntilIdle();
    EXPECT_EQ(label.Text(), "400");
    EXPECT_FALSE(KelAnimation::Instance().IsCounting(&label));
}

TEST(NumberCount, StepTableCountsDownSlowCountsAndFormats) {
    struct Case {
        int64_t from, to;
        double duration;
        const char* format;
        const char* afterFirstStep;
        const char* atEnd;
    } cases[] = {
        {500, 200, 0.5, "{0}", "490", "200"},  // down by 10 a frame
        {0, 7, 1.0, "x{0}", "x1", "x7"},       // fewer steps than frames: one at a time
        {10, 0, 0.1, "{0} coins", "9", "0 coins"},
        {0, 1000000, 1.0, "{0}", "16666", "1000000"},  // no group separator
    };
    // The step is the whole part of distance over frames, but at least one: 1000000 / 60 gives
    // 16666, and 7 / 60 is raised to 1. Sixty steps of 16666 reach only 999960, so the end must be
    // set to the target itself.
    for (const auto& c : cases) {
        Timeline::ResetMain();
        Label label;
        KelAnimation::Instance().AnimateNumberUGUI(&label, c.from, c.to, c.duration, 0, c.format);
        T().AdvanceBy(0);
        // Only the prefix is compared: the third case steps by 10 / 6 = 1 and expects "9" at the
        // front of the text.
        EXPECT_EQ(label.Text().substr(0, std::string(c.afterFirstStep).size()), c.afterFirstStep) << c.from;
        T().RunUntilIdle();
        EXPECT_EQ(label.Text(), c.atEnd);
    }
}

TEST(NumberCount, ASecondCountReplacesTheFirstAndAThirdLaterRunsNormally) {
    Label label("Coins", "0");
    KelAnimation& k = KelAnimation::Instance();
    k.AnimateNumberUGUI(&label, 0, 100, 1.0, 0.5);  // still waiting when the second starts
    T().AdvanceBy(0.1);
    k.AnimateNumberUGUI(&label, 1000, 1060, 1.0, 0.0);
    T().RunUntilIdle();
    EXPECT_EQ(label.Text(), "1060") << "the first count never writes over the second";
    k.AnimateNumberUGUI(&label, 1060, 1000, 0.2, 0.0);
    T().RunUntilIdle();
    EXPECT_EQ(label.Text(), "1000");
    EXPECT_FALSE(k.IsCounting(&label));
}

TEST(NumberCount, EqualValuesLeaveTheLabelAndAGoneLabelStopsTheCount) {
    Label same("Same", "keep");
    // The text is not a number, so any write by the count would show.
    KelAnimation::Instance().AnimateNumberUGUI(&same, 5, 5, 1.0, 0);
    T().RunUntilIdle();
    EXPECT_EQ(same.Text(), "keep");
    auto gone = std::make_unique<Label>("Gone", "0");
    KelAnimation::Instance().AnimateNumberUGUI(gone.get(), 0, 500, 1.0, 0);
    // Stops partway, with steps still pending when the label is destroyed.
    T().AdvanceBy(0.2);
    gone.reset();
    T().RunUntilIdle();  // must not touch the destroyed label
    EXPECT_TRUE(T().Idle());
}

}  // namespace
}  // namespace pomerel
