/*
 * Builds small node trees in memory, lays them out, and checks where nodes end up, which node a
 * touch finds and what a HeadlessRenderer recorded. The path is the same in most tests: create
 * nodes under a root, change their fields, run the layout, then call Draw or HitTest on the root.
 * Geometry goes through the layout first, because hit tests and drawing work on the placed result.
 * The renderer's lists and counters add up over successive Draw calls, so a test that draws twice
 * must clear them or expect the sum.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutGroup.h"
#include "engine/RichText.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// A canvas of the design size with its layout done.
struct Canvas {
    Node root{"Canvas"};
    Canvas() { root.size = {720, 1280}; }
    // With these arguments the canvas centre is the world origin and y grows upwards. x runs from
    // -360 to 360 and y from -640 to 640, and the expected centres and touch points below are
    // written in that frame.
    void Layout() { root.UpdateLayout({}, {0, 0}, {0.5f, 0.5f}); }
};

TEST(SceneGraph, AnchorsFollowTheParentsShape) {
    Canvas c;
    auto* corner = c.root.Create<Node>("TopRight");
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    corner->size = {100, 50};
    auto* band = c.root.Create<Node>("Band");
    band->Stretch({-40, 0});
    // Stretch has just spread the anchors over the parent, so this has to follow it. With both
    // vertical anchors on the bottom edge, size.y becomes a plain height, while size.x stays an
    // amount added to the parent's width.
    band->anchorMin.y = band->anchorMax.y = 0;
    band->size.y = 80;
    c.Layout();
    // The top right corner is (360, 640). The pivot {1, 1} puts the node's own corner there, so
    // its centre lies half its size inward: 360 - 50 = 310 and 640 - 25 = 615.
    EXPECT_EQ(corner->WorldCenter(), (Vector2{310, 615}));
    EXPECT_EQ(band->RectSize(), (Vector2{680, 80}));
    // A wider screen keeps the corner in its corner.
    c.root.size = {900, 1280};
    c.Layout();
    // The right edge moves from 360 to 450, so the centre is now 450 - 50 = 400. The band follows
    // as well: 900 - 40 = 860.
    EXPECT_EQ(corner->WorldCenter(), (Vector2{400, 615}));
    EXPECT_EQ(band->RectSize().x, 860);
}

TEST(SceneGraph, HitTestingFollowsMovesTurnsAndMasks) {
    Canvas c;
    auto* parent = c.root.Create<Node>("Parent");
    parent->position = {100, 0};
    parent->rotation = 90;
    parent->scale = {2, 2};
    auto* child = parent->Create<Node>("Child");
    child->size = {20, 10};
    child->position = {10, 0};  // turned 90 degrees and doubled: 20 units up from the parent
    child->raycastTarget = true;
    c.Layout();
    // The parent's scale and turn apply to the child's size too: 20 by 10 becomes 20 wide and 40
    // high around (100, 20), covering x 90 to 110 and y 0 to 40.
    EXPECT_EQ(c.root.HitTest({100, 20}), child);
    // (120, 0) is where the child would be if the doubling applied but the turn did not.
    EXPECT_EQ(c.root.HitTest({120, 0}), nullptr);
    // A mask hides what lies outside it from the finger too.
    parent->mask = true;
    // Doubled by the scale, the mask covers 8 by 8 around (100, 0), so y reaches only 4 and the
    // touch at 20 falls outside.
    parent->size = {4, 4};
    c.Layout();
    EXPECT_EQ(c.root.HitTest({100, 20}), nullptr);
    // Inactive and destroyed nodes are never hit.
    parent->mask = false;
    // The mask is off again by now, so a miss can come only from the inactive child.
    child->active = false;
    c.Layout();
    EXPECT_EQ(c.root.HitTest({100, 20}), nullptr);
}

TEST(SceneGraph, SortOrderDecidesWhatDrawsOnTopAndWhatIsTouched) {
    Canvas c;
    auto* low = c.root.Create<Label>("Low", "low");
    auto* high = c.root.Create<Label>("High", "high");
    // Both labels sit at the canvas centre and overlap there, so the sort order alone decides
    // which of them a touch at (0, 0) finds.
    low->raycastTarget = high->raycastTarget = true;
    high->sortOrder = -1;  // drawn first, so below
    HeadlessRenderer r;
    c.Layout();
    c.root.Draw(r, 1);
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[0], "high");
    EXPECT_EQ(c.root.HitTest({0, 0}), low);
    // No new Layout follows: a changed sort order counts at the next Draw and HitTest.
    high->sortOrder = 5;
    // Without this, texts[0] would still be the "high" recorded by the first Draw.
    r.Clear();
    c.root.Draw(r, 1);
    EXPECT_EQ(r.texts[0], "low");
    EXPECT_EQ(c.root.HitTest({0, 0}), high);
}

TEST(SceneGraph, FadedAndDestroyedNodesDrawNothing) {
    Canvas c;
    auto* a = c.root.Create<Image>("A");
    auto* b = c.root.Create<Image>("B");
    a->alpha = 0;
    // Destroy takes effect in two stages: the node stops drawing at once but stays among the
    // children until the timeline has run.
    b->Destroy();
    HeadlessRenderer r;
    c.Layout();
    c.root.Draw(r, 1);
    EXPECT_EQ(r.quadsFilled, 0);
    Timeline::Main().RunUntilIdle();
    // The faded node is the one left: alpha 0 hides it without removing it.
    EXPECT_EQ(c.root.Children().size(), 1u) << "a destroyed node leaves at the end of the step";
}

TEST(SceneGraph, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    Canvas c;
    HeadlessRenderer r;
    r.SetKnownSprites({"block_1"});
    c.root.Create<Image>("Known", "block_1");
    auto* missing = c.root.Create<Image>("Missing", "no_such_picture");
    // Gives the missing picture the sliced type, so both the sliced and the plain way of drawing
    // meet a name that is not known.
    missing->type = ImageType::Sliced;
    c.root.Create<Image>("Again", "no_such_picture");
    c.Layout();
    c.root.Draw(r, 1);
    c.root.Draw(r, 1);
    // One known picture over two Draw calls gives 2. The two missing nodes add nothing, and their
    // four attempts share a single log line.
    EXPECT_EQ(r.spritesDrawn, 2);
    EXPECT_EQ(log.Count("No sprite : no_such_picture"), 1);
}

TEST(SceneGraph, TheShippedPicturesAreAllThere) {
    // The headless renderer knows the sprite folder: every picture the pools name must be in it.
    HeadlessRenderer r;
    // The list is written by hand, so a new picture is covered only once its name is added here.
    for (const char* name : {"block_1", "block_6", "block_empty_3", "block_hint_rocket_2",
                             "block_hint_bomb_4", "block_hint_rainbow_5", "rainbow_1", "item_rocket_h",
                             "item_rocket_v", "item_bomb", "cell", "border_0", "border_14", "button_green",
                             "button_close", "popup_frame", "coin", "star", "star_empty"}) {
        EXPECT_EQ(r.SpriteSize(name), (Vector2{68, 68})) << name;
    }
}

TEST(SceneGraph, FilledAndSlicedPicturesDrawTheirParts) {
    Canvas c;
    HeadlessRenderer r;
    r.SetKnownSprites({"frame"}, {200, 200});
    auto* frame = c.root.Create<Image>("Frame", "frame");
    frame->type = ImageType::Sliced;
    // A border of 60 leaves a middle of 80 in the 200 unit picture and of 480 by 280 in the 600 by
    // 400 node, so none of the nine parts is empty.
    frame->SetBorder(60);
    frame->size = {600, 400};
    auto* bar = c.root.Create<Image>("Bar", "frame");
    bar->type = ImageType::Filled;
    bar->fillAmount = 0;
    c.Layout();
    c.root.Draw(r, 1);
    EXPECT_EQ(r.spritesDrawn, 9) << "nine slices, and an empty bar draws nothing";
}

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    const Color base = Color::White();
    auto runs = ParseRichText("Lives <color=RED>♥</color> x<color=#00FF0080>3</color>", base);
    // The runs are "Lives ", "♥", " x" and "3". Colour names ignore case, and a hex colour may end
    // in an alpha pair: 80 is 128.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Lives ");
    EXPECT_EQ(runs[1].text, "♥");
    EXPECT_EQ(runs[1].color, Color::Bytes(255, 0, 0));
    EXPECT_EQ(runs[2].text, " x");
    EXPECT_EQ(runs[2].color, base);
    EXPECT_EQ(runs[3].color, Color::Bytes(0, 255, 0, 128));
    // Tags nest; an unknown tag or colour stays as written; line breaks start new runs.
    runs = ParseRichText("<color=blue>a<color=red>b</color>c</color>", base);
    ASSERT_EQ(runs.size(), 3u);
    // Closing the inner tag returns to the enclosing blue and not to the base colour, so open
    // colours behave as a stack.
    EXPECT_EQ(runs[2].color, Color::Bytes(0, 0, 255));
    runs = ParseRichText("<b>x</b> <color=nope>y", base);
    // Text that is not accepted as a tag does not split a run either, hence one run for the whole
    // string.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b> <color=nope>y");
    runs = ParseRichText("one\ntwo", base);
    ASSERT_EQ(runs.size(), 2u);
    // The break itself is not in the text; the run after it carries the flag.
    EXPECT_TRUE(runs[1].newLine);
    // Plain labels keep tags as text.
    EXPECT_EQ(ParseRichText("<color=red>x</color>", base, false)[0].text, "<color=red>x</color>");
}

TEST(Label, NumbersUseTheGamesShownForm) {
    Label label;
    label.SetNumber(1234567);
    // Digits come out without grouping separators.
    EXPECT_EQ(label.Text(), "1234567");
    label.SetNumber(-42);
    EXPECT_EQ(label.Text(), "-42");
}

}  // namespace
}  // namespace pomerel

namespace pomerel {
namespace {

TEST(LayoutGroup, ARowCentresItsVisibleChildrenAndAColumnStacksDownwards) {
    Node panel;
    panel.size = {600, 100};
    Node* a = panel.Create<Node>("A");
    Node* b = panel.Create<Node>("B");
    Node* hidden = panel.Create<Node>("Hidden");
    Node* c = panel.Create<Node>("C");
    a->size = {100, 100}, b->size = {50, 50}, c->size = {100, 100};
    // An inactive child takes neither width nor a gap; counting it would shift the other three.
    hidden->active = false;
    LayoutGroup::Row(panel, 10);
    // 100 + 10 + 50 + 10 + 100 = 270 wide, centred.
    EXPECT_EQ(a->position.x, -85);
    // The row starts at -135: a is centred at -135 + 50 = -85, b covers -25 to 25, and c starts at
    // 35, so its centre is 85.
    EXPECT_EQ(b->position.x, 0);
    EXPECT_EQ(c->position.x, 85);
    // The heights add up to 250, so the column starts at 125 and the centres are 75, 0 and -75. It
    // stays centred although the panel is only 100 high.
    LayoutGroup::Column(panel, 0);
    EXPECT_EQ(a->position.y, 75);
    EXPECT_EQ(b->position.y, 0);
    EXPECT_EQ(c->position.y, -75);
}

TEST(Label, WrappedTextBreaksBetweenWordsToFitTheWidth) {
    Node root;
    root.size = {720, 1280};
    auto* label =
        root.Create<Label>("Text", "Collect the red blocks <color=red>before</color> the moves run out", 20);
    label->size = {200, 200};  // 11 units a character: about 18 characters a line
    label->wrap = true;
    HeadlessRenderer r;
    root.UpdateLayout({}, {0, 0}, {0.5f, 0.5f});
    root.Draw(r, 1);
    std::string joined;
    for (const auto& t : r.texts) {
        // A space at a break stays at the end of its line and may hang over the width, so it is
        // trimmed before measuring. For a blank piece find_last_not_of gives npos, and npos + 1
        // wraps to 0, which measures an empty string.
        EXPECT_LE(r.MeasureText(label->font, t.substr(0, t.find_last_not_of(' ') + 1)).x, 200.f) << t;
        joined += t;
    }
    // Joining the pieces shows that wrapping neither loses nor adds a character, and that the
    // colour tags are gone.
    EXPECT_EQ(joined, "Collect the red blocks before the moves run out");
    // The 47 characters need at least three lines of 18, and the coloured word is drawn as a piece
    // of its own, which makes four or more.
    EXPECT_GE(r.texts.size(), 4u);
}

}  // namespace
}  // namespace pomerel
