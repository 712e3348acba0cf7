/*
 * Covers the helpers that fit screens to a device: safe area anchors, paging of a scroll view,
 * picture lookup and the drag threshold. Screen sizes and densities are supplied by the tests, so
 * no real device is asked. For paging, made-up pointer events go to the scroll view, the snap
 * picks a page and announces it, and the timeline then carries the view there.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/InputRouter.h"
#include "engine/ScrollView.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "screens/meta/EventSystemDragModifier.h"
#include "screens/meta/ScreenSafeArea.h"
#include "screens/meta/ScrollRectSnap.h"
#include "screens/meta/SpritePool.h"

namespace pomerel {
namespace {

// The replaced platform functions are static state, so the destructor puts them back even when an
// expectation has failed.
struct SafeArea : testing::Test {
    ~SafeArea() override { ScreenSafeArea::ResetPlatform(); }
};

TEST_F(SafeArea, ABottomInsetWidensTheAreaAndMovesTheAnchors) {
    ScreenSafeArea::SetPlatform([] { return Rect{0, 100, 1000, 1800}; }, [] { return Vector2{1000, 2000}; });
    // The bottom edge rises from 100 to 113 and the height grows by 26, which moves the top edge
    // from 1900 to 1939. Divided by the screen height of 2000, these edges give the anchors 0.0565
    // and 0.9695.
    EXPECT_EQ(ScreenSafeArea::GetSafeArea(), (Rect{0, 113, 1000, 1826}));
    Node node;
    KelSafeAreaUI::Apply(node);
    EXPECT_EQ(node.anchorMin, (Vector2{0, 0.0565f}));
    EXPECT_FLOAT_EQ(node.anchorMax.y, (113.f + 1826.f) / 2000.f);
}

TEST_F(SafeArea, ADeviceWithoutABottomInsetKeepsTheLayoutsOwnAnchors) {
    ScreenSafeArea::SetPlatform([] { return Rect{0, 0, 1000, 1900}; }, [] { return Vector2{1000, 2000}; });
    EXPECT_EQ(ScreenSafeArea::GetSafeArea(), (Rect{0, 0, 1000, 1900}));
    Node node;
    // Neither the full screen nor the 1900 unit area would give these anchors, so an overwrite
    // would be noticed.
    node.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    KelSafeAreaUI::Apply(node);
    EXPECT_EQ(node.anchorMin, (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(node.anchorMax, (Vector2{0.9f, 0.8f}));
}

// Three pages of 400 units side by side.
struct Pager : testing::Test {
    Node root{"Canvas"};
    ScrollView* view;
    // Works on the view that root created, so it is declared after root and destroyed before it.
    std::unique_ptr<ScrollRectSnap> snap;
    std::vector<int> snapped;
    // Declared last and so destroyed first, ahead of the list its handler appends to.
    Subscription sub;
    Pager() {
        root.size = {720, 1280};
        view = root.Create<ScrollView>("Pages");
        view->horizontal = true, view->vertical = false;
        view->size = {400, 400};
        // 1200 units of content in a 400 unit view leave 800 to scroll, so one page is 400 / 800 =
        // 0.5 of the normalized range.
        view->Content()->size = {1200, 400};
        root.UpdateLayout({}, {0, 0}, {0.5f, 0.5f});
        snap = std::make_unique<ScrollRectSnap>(*view, 3);
        sub = snap->OnSnapBegin.Subscribe([this](int p) { snapped.push_back(p); });
    }
    // Sends a begin, six even moves and an end that repeats the last move. Time is carried in the
    // events alone and the timeline stands still: Drag(0, -150, 2.0) moves 25 units every third of
    // a second.
    void Drag(float from, float to, double seconds) {
        const int steps = 6;
        PointerEvent e{{from, 0}, {from, 0}, {0, 0}, 0};
        view->OnBeginDrag(e);
        for (int i = 1; i <= steps; ++i) {
            const float x = from + (to - from) * static_cast<float>(i) / steps;
            // The delta is taken from the previous position, so it must be worked out before the
            // position is replaced.
            e.delta = {x - e.position.x, 0};
            e.position = {x, 0};
            e.time = seconds * i / steps;
            view->OnDrag(e);
        }
        view->OnEndDrag(e);
    }
};

TEST_F(Pager, PagesSitAtEvenStepsAndASlowDragSettlesOnTheNearest) {
    EXPECT_EQ(snap->points, (std::vector<float>{0, 0.5f, 1}));
    Drag(0, -150, 2.0);  // 150 of 800 units: nearest is still the first page
    EXPECT_EQ(snapped, (std::vector<int>{0}));
    Timeline::Main().RunUntilIdle();
    EXPECT_NEAR(view->HorizontalNormalized(), 0, 1e-3);
    // 300 / 800 = 0.375 lies beyond 0.25, the midpoint between the first two pages; the 150 / 800
    // = 0.1875 above did not.
    Drag(0, -300, 2.0);  // past the middle: the second page
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(snapped.back(), 1);
    EXPECT_NEAR(view->HorizontalNormalized(), 0.5f, 1e-3);
}

TEST_F(Pager, AFlickGoesOnAPageAndNextPageWrapsRound) {
    // 100 / 800 = 0.125 is nearest to the first page, so only the speed of 1000 units a second can
    // explain the second.
    Drag(0, -100, 0.1);  // short but fast
    EXPECT_EQ(snapped.back(), 1);
    Timeline::Main().RunUntilIdle();
    EXPECT_NEAR(view->HorizontalNormalized(), 0.5f, 1e-3);
    snap->NextPage();
    Timeline::Main().RunUntilIdle();
    EXPECT_NEAR(view->HorizontalNormalized(), 1, 1e-3);
    snap->NextPage();
    // The page is announced as soon as it is chosen, before the view has moved.
    EXPECT_EQ(snapped.back(), 0);
    Timeline::Main().RunUntilIdle();
    EXPECT_NEAR(view->HorizontalNormalized(), 0, 1e-3);
}

TEST(PagerPages, OnePageNeverDividesByZeroNorSnaps) {
    Node root("Canvas");
    auto* view = root.Create<ScrollView>("One");
    ScrollRectSnap snap(*view, 1);
    EXPECT_EQ(snap.points, (std::vector<float>{0}));
    snap.DragEnd();
    EXPECT_FALSE(snap.LerpH);
}

TEST(SpritePool, PicturesByFieldAndColourAndAMissingFieldLoggedOnce) {
    LogCapture log;
    SpritePool& pool = SpritePool::Instance();
    EXPECT_EQ(pool.ByColor("blockNormal", 1), "block_1");
    EXPECT_EQ(pool.ByColor("blockRainbow", 6), "rainbow_6");
    EXPECT_EQ(pool.Count("cellBorder"), 15u);
    EXPECT_EQ(pool.Get("cellBorder", 14), "border_14");
    EXPECT_EQ(pool.Get("noSuchField"), "");
    EXPECT_EQ(pool.Get("noSuchField"), "");
    EXPECT_EQ(log.Count("noSuchField"), 1);
}

}  // namespace
}  // namespace pomerel

namespace pomerel {
namespace {

TEST(DragThreshold, HalfACentimetreInWholePixelsWhateverTheDensity) {
    Node root("Canvas");
    InputRouter input(root);
    EventSystemDragModifier modifier;
    EXPECT_EQ(modifier.ThresholdPixels(96), 18);   // 0.5 × 96 ÷ 2.54 = 18.9
    EXPECT_EQ(modifier.ThresholdPixels(480), 94);  // a dense phone
    modifier.Apply(input, 480, 1.5f);
    // The threshold is stored after division by the scale: 94 / 1.5 is about 62.67.
    EXPECT_FLOAT_EQ(input.dragThreshold, 94 / 1.5f);
    modifier.Apply(input, 0, 1.5f);  // unknown density keeps what was there
    EXPECT_FLOAT_EQ(input.dragThreshold, 94 / 1.5f);
}

}  // namespace
}  // namespace pomerel
