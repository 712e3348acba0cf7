/*
 * Drives coroutine tasks and timed calls on the virtual clock and compares what ran, and when,
 * with an expected trace. A task starts on a TaskRunner and runs until its first wait; after that
 * the timeline resumes it as the test moves time on. Traces are passed by reference, so they must
 * outlive the tasks that write to them. The millisecond stamps assume a clock that starts at zero
 * in each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Timeline.h"

namespace pomerel {
namespace {

using Trace = std::vector<std::string>;

void Note(Trace& trace, const std::string& what) {
    // Adding 0.5 before the cast rounds to the nearest millisecond: 766.67 becomes 767.
    trace.push_back(what + "@" + std::to_string(static_cast<int>(Timeline::Main().Now() * 1000 + 0.5)));
}

Task coChild(Trace& trace) {
    Note(trace, "child-start");
    co_await Wait(0.5);
    Note(trace, "child-end");
}

Task coParent(Trace& trace) {
    Note(trace, "parent-start");
    co_await Wait(0.25);
    // The child starts at once inside this await, and the parent goes on at the same instant the
    // child ends, which is why both write 750.
    co_await coChild(trace);
    Note(trace, "parent-after-child");
    // Gives way for one frame: 0.75 + 1/60 is about 0.767.
    co_await NextFrame();
    Note(trace, "parent-end");
}

TEST(Timeline, SequencesRunInOrderAtTheirVirtualTimes) {
    Trace trace;
    Timeline::Main().Runner().Start(coParent(trace));
    EXPECT_EQ(trace, Trace{"parent-start@0"});  // a started sequence runs at once up to its first wait
    EXPECT_TRUE(Timeline::Main().RunUntilIdle());
    EXPECT_EQ(trace, (Trace{"parent-start@0", "child-start@250", "child-end@750", "parent-after-child@750",
                            "parent-end@767"}));
}

TEST(Timeline, CallsDueAtTheSameTimeRunInSchedulingOrderAndDelaysCountFromTheirCall) {
    Trace trace;
    auto& t = Timeline::Main();
    t.After(1.0, [&] {
        Note(trace, "a");
        t.After(0.5, [&] { Note(trace, "a+0.5"); });  // counts from 1.0, not from the frame's end
    });
    t.After(1.0, [&] { Note(trace, "b"); });
    t.After(0.2, [&] { Note(trace, "c"); });
    // 100 frames are about 1.67 seconds, so the nested call at 1.5 falls inside the same step. "c"
    // was scheduled last but runs first, as due time comes before scheduling order.
    t.AdvanceBy(1.0 / 60 * 100);  // one big frame covering everything
    EXPECT_EQ(trace, (Trace{"c@200", "a@1000", "b@1000", "a+0.5@1500"}));
}

TEST(Timeline, CancelledAndRepeatingCalls) {
    auto& t = Timeline::Main();
    int once = 0, repeats = 0;
    auto id = t.After(1.0, [&] { ++once; });
    t.Cancel(id);
    t.Cancel(id);     // twice is harmless
    t.Cancel(9999);  // unknown ids are ignored
    // Declared before the call to Every so the lambda can capture it. The first repeat comes 0.1
    // later, when the id has been assigned.
    Timeline::TimerId every = 0;
    every = t.Every(0.1, [&] {
        if (++repeats == 5) t.Cancel(every);  // a repeating call may stop itself
    });
    EXPECT_TRUE(t.RunUntilIdle());
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeats, 5);
    // The fifth repeat is at 0.5 and the clock stops there; the cancelled call at 1.0 does not
    // draw it further.
    EXPECT_NEAR(t.Now(), 0.5, 1e-9);
}

TEST(Timeline, RunUntilIdleStopsAtItsLimitWhileARepeatingCallRuns) {
    auto& t = Timeline::Main();
    int repeats = 0;
    t.Every(1.0, [&] { ++repeats; });
    // False means the limit was reached with work still pending. The repeat due exactly at 10.0 is
    // included, hence ten.
    EXPECT_FALSE(t.RunUntilIdle(10.0));
    EXPECT_EQ(repeats, 10);
}

struct Owner {
    // Owns the started tasks, so destroying it destroys their suspended frames.
    TaskRunner runner;
    Trace* trace;
    Task coLong() {
        // A local of the coroutine lives in its frame, so its destructor leaves a mark when a
        // suspended frame is destroyed.
        struct Guard {
            Trace* trace;
            ~Guard() { trace->push_back("frame-destroyed"); }
        } guard{trace};
        co_await Wait(10);
        trace->push_back("woke-up");  // must never happen once the owner is gone
    }
};

TEST(Timeline, DestroyingTheOwnerDestroysItsSequencesAndLeavesNothingScheduled) {
    Trace trace;
    {
        auto owner = std::make_unique<Owner>();
        owner->trace = &trace;
        owner->runner.Start(owner->coLong());
        // The one pending entry is the wait of 10 seconds.
        EXPECT_EQ(Timeline::Main().PendingCount(), 1u);
    }
    EXPECT_EQ(trace, Trace{"frame-destroyed"});
    EXPECT_TRUE(Timeline::Main().Idle());
    // Runs well past those 10 seconds; a wake-up left behind would resume a destroyed frame here.
    Timeline::Main().RunFor(20);
    EXPECT_EQ(trace, Trace{"frame-destroyed"});
}

Task coThrows() {
    // The wait comes first, so the exception is thrown when the timeline resumes the task and not
    // while Start is still running.
    co_await Wait(0.1);
    throw std::runtime_error("boom");
}

Task coCatches(bool& caught) {
    try {
        // The child's exception is thrown again at this await, so an ordinary try block catches
        // it.
        co_await coThrows();
    } catch (const std::runtime_error&) {
        caught = true;
    }
}

TEST(Timeline, AFailureReachesTheAwaitingSequence) {
    bool caught = false;
    Timeline::Main().Runner().Start(coCatches(caught));
    Timeline::Main().RunUntilIdle();
    EXPECT_TRUE(caught);
}

}  // namespace
}  // namespace pomerel
