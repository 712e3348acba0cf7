/*
 * Moves a virtual clock and checks what tweens and sequences have written to their nodes by then,
 * and when their callbacks ran. Tweens made by the Tweens functions are sampled by the shared
 * TweenManager, whose frames run on the main Timeline. Advance stops at a chosen moment to look at
 * values in flight, while RunUntilIdle plays everything out to the last event. Several tests
 * compare T().Now() with absolute times, so they count on a clock that starts at zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

Timeline& T() {
    return Timeline::Main();
}

// Lets time pass and samples every tween at the new time, as the game does after each frame.
void Advance(double seconds) {
    // The clock must move before the sampling: updating first would leave the nodes at the values
    // of the old time.
    T().AdvanceBy(seconds);
    TweenManager::Instance().Update();
}

TEST(Tween, ReachesItsEndValueAndCompletesAtTheExactTime) {
    Node node;
    double completedAt = -1;
    auto t = Tweens::Move(node, {100, -50}, 0.3);
    // A linear ease makes the middle predictable: 0.15 of 0.3 seconds is half the way, so (50,
    // -25).
    t->SetEase(Ease::Linear).OnComplete([&] { completedAt = T().Now(); });
    Advance(0.15);
    EXPECT_NEAR(node.position.x, 50, 0.01);
    EXPECT_NEAR(node.position.y, -25, 0.01);
    T().RunUntilIdle();
    EXPECT_EQ(node.position, (Vector2{100, -50}));
    // Completion has its own exact moment and does not wait for the next frame.
    EXPECT_DOUBLE_EQ(completedAt, 0.3);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0u);
    EXPECT_TRUE(T().Idle());  // the frame ticker stops with the last tween
}

TEST(Tween, DelayAndSpeedMoveTheEnd) {
    Node a, b;
    double aDone = 0, bDone = 0;
    // The delay comes on top of the duration: 0.5 + 1.0 ends at 1.5.
    Tweens::Scale(a, 2.f, 1.0)->SetDelay(0.5).OnComplete([&] { aDone = T().Now(); });
    auto fast = Tweens::Fade(b, 0, 1.0);
    // Speed divides the duration: 1.0 / 2 ends at 0.5.
    fast->SetSpeed(2).OnComplete([&] { bDone = T().Now(); });
    Advance(0.4);
    EXPECT_EQ(a.scale, (Vector2{1, 1})) << "nothing moves during the delay";
    T().RunUntilIdle();
    EXPECT_DOUBLE_EQ(aDone, 1.5);
    EXPECT_DOUBLE_EQ(bDone, 0.5);
    EXPECT_EQ(a.scale, (Vector2{2, 2}));
    EXPECT_EQ(b.alpha, 0.f);
}

TEST(Tween, SpeedChangedWhilePlayingCountsFromThatMoment) {
    Node node;
    double done = 0;
    auto t = Tweens::MoveX(node, 100, 1.0);
    t->SetEase(Ease::Linear).OnComplete([&] { done = T().Now(); });
    Advance(0.5);
    t->SetSpeed(0.5);  // the second half now takes a whole second
    T().RunUntilIdle();
    // Only the remaining half is stretched: 0.5 + 0.5 / 0.5 = 1.5. Applying the new speed to the
    // whole tween would end it at 2.0.
    EXPECT_DOUBLE_EQ(done, 1.5);
    EXPECT_EQ(node.position.x, 100);
}

TEST(Tween, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Node a, b;
    bool aDone = false, bDone = false;
    auto ta = Tweens::MoveX(a, 100, 1.0);
    ta->SetEase(Ease::Linear).OnComplete([&] { aDone = true; });
    auto tb = Tweens::MoveX(b, 100, 1.0);
    tb->OnComplete([&] { bDone = true; });
    Advance(0.5);
    ta->Kill();
    tb->Complete();
    // Time runs on after the kill, so a leftover event that still moved node a or called its
    // callback would show below.
    T().RunUntilIdle();
    EXPECT_NEAR(a.position.x, 50, 0.01);
    EXPECT_FALSE(aDone);
    EXPECT_EQ(b.position.x, 100);
    EXPECT_TRUE(bDone);
    // Killing by node reaches every tween bound to it.
    Node c;
    Tweens::MoveX(c, 10, 1);
    Tweens::Fade(c, 0, 1);
    // Kill returns how many tweens it ended, here the move and the fade.
    EXPECT_EQ(Tweens::Kill(c), 2);
}

TEST(Tween, ADestroyedNodeEndsItsTweensSafely) {
    auto parent = std::make_unique<Node>();
    // The parent owns the child, so this pointer dangles once the parent is reset.
    Node* child = parent->Create<Node>("Child");
    bool done = false;
    Tweens::Move(*child, {10, 10}, 1.0)->OnComplete([&] { done = true; });
    auto seq = MakeSequence();
    // The second tween is nested in a sequence that outlives the node, so the node's end must
    // reach it there as well as the free-standing one.
    seq->Append(Tweens::Scale(*child, 3.f, 1.0));
    Advance(0.2);
    parent.reset();
    T().RunUntilIdle();  // would touch freed memory if a tween kept going
    EXPECT_FALSE(done);
    EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0u);
}

TEST(Tween, YoyoLoopsEndWhereTheyBeganAndEndlessLoopsKeepGoing) {
    Node a, b;
    auto yoyo = Tweens::MoveY(a, 10, 0.5);
    // Each loop is one pass of 0.5 seconds: out to 10 at 0.5, back to 0 at 1.0, which completes
    // the tween.
    yoyo->SetLoops(2, LoopType::Yoyo);
    auto forever = Tweens::Rotate(b, 360, 1.0);
    // A count of -1 never completes. RunUntilIdle would find no end here, so time moves in fixed
    // steps.
    forever->SetEase(Ease::Linear).SetLoops(-1);
    Advance(0.5);
    EXPECT_EQ(a.position.y, 10);
    Advance(0.5);
    EXPECT_EQ(a.position.y, 0);
    EXPECT_TRUE(yoyo->IsComplete());
    Advance(2.25);
    EXPECT_TRUE(forever->IsPlaying());
    // 0.5 + 0.5 + 2.25 is 3.25 turns. The rotation starts again from 0 with each loop, so it reads
    // 90 and not 1170.
    EXPECT_NEAR(b.rotation, 90, 7);  // a quarter into its fourth turn, to a frame
}

TEST(Tween, PathFollowsThePointsAtEvenSpeed) {
    Node node;
    // The path begins at the node's own position, (0, 0), which is not among the points given.
    // That makes two legs of 100 units.
    auto t = Tweens::Path(node, {{100, 0}, {100, 100}}, 2.0);
    t->SetEase(Ease::Linear);
    Advance(1.0);
    EXPECT_NEAR(node.position.x, 100, 0.5);  // halfway along 200 units of path is the corner
    EXPECT_NEAR(node.position.y, 0, 0.5);
    T().RunUntilIdle();
    EXPECT_EQ(node.position, (Vector2{100, 100}));
}

TEST(Tween, ArcBendsTowardsItsControlPointAndEndsAtItsTarget) {
    Node node;
    node.position = {0, 0};
    auto t = Tweens::Arc(node, {50, 100}, {100, 0}, 1.0);
    t->SetEase(Ease::Linear);
    Advance(0.5);
    // Halfway along a quadratic curve: half way across, and half the control point's height up.
    EXPECT_NEAR(node.position.x, 50, 0.5);
    // With weights 1/4, 1/2 and 1/4 for start, control and target, y is 0 + 50 + 0 and x is 0 + 25
    // + 25.
    EXPECT_NEAR(node.position.y, 50, 0.5);
    T().RunUntilIdle();
    EXPECT_EQ(node.position, (Vector2{100, 0}));
}

TEST(Tween, ArcWithAnOvershootingEaseDrawsBackBeforeItSetsOff) {
    Node node;
    node.position = {0, 0};
    float leastX = 0;
    auto t = Tweens::Arc(node, {50, 100}, {100, 0}, 1.0);
    t->SetEase(Ease::InBack);
    t->OnUpdate([&] { leastX = std::min(leastX, node.position.x); });
    T().RunUntilIdle();
    // For these points x is 100 times the eased progress, so this needs progress below -0.01.
    // Clamping the progress at 0 would leave leastX at 0.
    EXPECT_LT(leastX, -1.f);
    EXPECT_EQ(node.position, (Vector2{100, 0}));
}

TEST(Tween, PunchAndShakeSwingAndComeBackToTheStart) {
    Node node;
    node.scale = {1, 1};
    node.position = {5, 5};
    float biggest = 0, farthest = 0;
    auto punch = Tweens::PunchScale(node, {0.7f, 0.7f}, 0.5, 4, 1);
    auto shake = Tweens::ShakePosition(node, 0.5, {20, 20}, 10, 90, true);
    punch->OnUpdate([&] { biggest = std::max(biggest, node.scale.x); });
    // The distance is taken from the starting position, not from the origin.
    shake->OnUpdate([&] { farthest = std::max(farthest, (node.position - Vector2{5, 5}).Length()); });
    T().RunUntilIdle();
    EXPECT_GT(biggest, 1.3f);
    EXPECT_GT(farthest, 3.f);
    // With up to 20 on each axis the farthest corner is 20 times the root of 2, about 28.28; the
    // 0.01 allows for float rounding.
    EXPECT_LE(farthest, 20.f * std::sqrt(2.f) + 0.01f);
    // Compared without tolerance: the end has to restore the starting values, not merely come
    // close.
    EXPECT_EQ(node.scale, (Vector2{1, 1}));
    EXPECT_EQ(node.position, (Vector2{5, 5}));
}

TEST(Sequence, AppendJoinInsertAndCallsRunAtTheirTimes) {
    Node node;
    std::vector<std::string> log;
    // Times are logged in whole milliseconds, rounded, so 0.5 seconds gives "moved@500".
    auto at = [&](std::string what) {
        log.push_back(what + "@" + std::to_string(std::lround(T().Now() * 1000)));
    };
    auto seq = MakeSequence();
    seq->Append(Tweens::MoveX(node, 100, 0.5));
    // Join starts with the tween appended before it, so the fade runs from 0 to 0.25 and adds no
    // length.
    seq->Join(Tweens::Fade(node, 0.5f, 0.25));
    seq->AppendCallback([&] { at("moved"); });
    seq->AppendInterval(0.25);
    seq->Append(Tweens::Scale(node, 2.f, 0.5));
    seq->InsertCallback(0.1, [&] { at("early"); });
    seq->OnComplete([&] { at("done"); });
    // The move takes 0.5, the interval 0.25 and the scale 0.5. The callbacks take no time.
    EXPECT_DOUBLE_EQ(seq->Length(), 1.25);
    Advance(0.5);
    EXPECT_EQ(node.position.x, 100);
    EXPECT_EQ(node.alpha, 0.5f);
    // The scale tween starts only at 0.75, after the interval.
    EXPECT_EQ(node.scale.x, 1);
    T().RunUntilIdle();
    EXPECT_EQ(node.scale.x, 2);
    ASSERT_EQ(log.size(), 3u);
    // Calls inside a sequence land on the frame of their time; the end lands exactly.
    EXPECT_EQ(log[0].substr(0, 6), "early@");
    EXPECT_EQ(log[1], "moved@500");
    EXPECT_EQ(log[2], "done@1250");
}

TEST(Sequence, DelayAndKillReachTheChildren) {
    Node node;
    auto seq = MakeSequence();
    seq->Append(Tweens::MoveX(node, 100, 1.0));
    seq->SetDelay(1.0);
    Advance(0.9);
    EXPECT_EQ(node.position.x, 0);
    Advance(0.6);
    // At 1.5 the child is half a second into its move, so the kill catches it part way.
    seq->Kill();
    const float stopped = node.position.x;
    T().RunUntilIdle();
    EXPECT_GT(stopped, 0);
    EXPECT_EQ(node.position.x, stopped);
}

TEST(Tween, FillAndColourOfAPicture) {
    Image bar("Bar", "bar_fill");
    bar.fillAmount = 0;
    // The returned handles are dropped: the tweens run on without anyone holding them, and two on
    // one picture do not disturb each other.
    Tweens::Fill(bar, 0.75f, 0.4);
    Tweens::Color(bar, Color::Black(), 0.4);
    T().RunUntilIdle();
    EXPECT_EQ(bar.fillAmount, 0.75f);
    EXPECT_EQ(bar.color, Color::Black());
}

}  // namespace
}  // namespace pomerel
