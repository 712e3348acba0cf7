/*
 * Sends pointer, key and text input through the router to real widgets and checks what they do
 * with it. A press goes to what lies on top at that point, and the release, a drag or a later
 * press elsewhere settles whether it becomes a click, a scroll or the end of an edit. Layout has
 * to run after widgets are placed and before they are tapped. Gliding and node removal finish on
 * the main timeline, so those tests run it before checking the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GridList.h"
#include "engine/InputRouter.h"
#include "engine/Label.h"
#include "engine/TextField.h"
#include "engine/Toggle.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// Gives each test a fresh 720 x 1280 canvas with its own router. The origin is the centre and y
// grows upwards, so {0, -500} is near the bottom edge. The root is declared before the router
// because the router is built on it, and it is also destroyed after it.
struct Screen : testing::Test {
    Node root{"Canvas"};
    InputRouter input{root};
    Screen() { root.size = {720, 1280}; }
    void Layout() { root.UpdateLayout({}, {0, 0}, {0.5f, 0.5f}); }
    // Lays the canvas out again after each button, so a test can tap it at once. The size takes in
    // a press at {10, 10} and leaves {0, 300} outside.
    Button* AddButton(std::string name, Vector2 at) {
        auto* b = root.Create<Button>(std::move(name), "button_green");
        b->size = {200, 80};
        b->position = at;
        Layout();
        return b;
    }
};

TEST_F(Screen, ATapIsAPressAndAReleaseOnTheSameButton) {
    int clicks = 0;
    std::vector<ButtonSoundType> sounds;
    auto sub = Button::OnClickSound.Subscribe([&](ButtonSoundType t) { sounds.push_back(t); });
    Button* ok = AddButton("Ok", {0, 0});
    ok->soundType = ButtonSoundType::Close;
    ok->AddListener([&] { ++clicks; });
    EXPECT_EQ(input.Tap({10, 10}, 0), ok);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], ButtonSoundType::Close);
    // Pressed, it shrinks; released elsewhere, nothing happens.
    input.PointerDown({0, 0}, 0);
    EXPECT_TRUE(ok->IsPressed());
    EXPECT_LT(ok->scale.x, 1);
    // The release lands off the button: the press is undone and the scale restored, but the click
    // count stays at 1.
    input.PointerUp({0, 300}, 0);
    EXPECT_FALSE(ok->IsPressed());
    EXPECT_EQ(ok->scale.x, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Screen, ADisabledButtonSwallowsThePressButDoesNothing) {
    int behind = 0, front = 0;
    Button* back = AddButton("Behind", {0, 0});
    back->AddListener([&] { ++behind; });
    Button* cover = AddButton("Front", {0, 0});
    cover->AddListener([&] { ++front; });
    cover->interactable = false;
    // Both buttons cover this point. The disabled one in front still takes the press, so the one
    // behind must not hear it.
    input.Tap({0, 0}, 0);
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);
    // A button without a click sound stays silent.
    int sounds = 0;
    auto sub = Button::OnClickSound.Subscribe([&](ButtonSoundType) { ++sounds; });
    cover->interactable = true;
    cover->clickSound = false;
    input.Tap({0, 0}, 0);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(sounds, 0);
}

TEST_F(Screen, ATapThatClosesItsOwnScreenIsSafe) {
    Node* panel = root.Create<Node>("Panel");
    auto* close = panel->Create<Button>("Close");
    close->size = {100, 100};
    // Destroy must not free the panel at once: the second listener still writes to it, and the
    // button whose listeners are being called is its child. The panel is gone once the timeline
    // has run.
    close->AddListener([panel] { panel->Destroy(); });
    close->AddListener([panel] { panel->name = "still here for the rest of the step"; });
    Layout();
    input.Tap({0, 0}, 0);
    Timeline::Main().RunUntilIdle();
    EXPECT_TRUE(root.Children().empty());
}

TEST_F(Screen, DraggingAListScrollsItAndCancelsThePress) {
    auto* list = root.Create<ScrollView>("List");
    list->size = {400, 400};
    list->Content()->size = {400, 2000};
    auto* row = list->Content()->Create<Button>("Row");
    // Anchored to the top edge of the content and set down by half its height, the row fills the
    // top 200 units. The view spans y from -200 to 200, so the press at y = 100 lands on it.
    row->anchorMin = row->anchorMax = {0.5f, 1};
    row->position = {0, -100};
    row->size = {400, 200};
    int clicks = 0;
    row->AddListener([&] { ++clicks; });
    Layout();
    input.PointerDown({0, 100}, 0);
    input.PointerMove({0, 150}, 0.05);
    input.PointerMove({0, 250}, 0.1);
    input.PointerUp({0, 250}, 0.1);
    EXPECT_EQ(clicks, 0);
    // The finger moved up from 100 to 250, so the list scrolled by 150.
    EXPECT_NEAR(list->Scroll().y, 150, 0.01);
    // The range is 2000 - 400 = 1600 and the top counts as 1, which gives 1 - 150 / 1600 =
    // 0.90625.
    EXPECT_NEAR(list->VerticalNormalized(), 1 - 150.f / 1600.f, 1e-4);
    // It keeps gliding after the finger leaves, slowing down, and stays in range.
    Timeline::Main().RunFor(0.5);
    EXPECT_GT(list->Scroll().y, 150);
    Timeline::Main().RunUntilIdle();
    EXPECT_LE(list->Scroll().y, 1600);
    // The glide has to come to a full stop at exactly zero, not merely become slow.
    EXPECT_EQ(list->Velocity(), (Vector2{0, 0}));
}

TEST_F(Screen, TheBackKeyAndTextEntryGoWhereTheyBelong) {
    int backs = 0;
    input.onBack = [&] { ++backs; };
    input.KeyDown(Key::Back);
    EXPECT_EQ(backs, 1);

    auto* field = root.Create<TextField>("Moves");
    field->size = {300, 80};
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 3;
    std::string ended;
    field->onEndEdit = [&](const std::string& t) { ended = t; };
    Layout();
    input.TextInput("7");  // not focused yet
    EXPECT_EQ(field->Text(), "");
    input.Tap({0, 0}, 0);
    EXPECT_TRUE(field->IsFocused());
    // The integer type refuses "x", and the limit of three refuses "9" once "250" is in.
    for (const char* typed : {"2", "x", "5", "0", "9"}) input.TextInput(typed);
    EXPECT_EQ(field->Text(), "250") << "letters and a fourth digit are refused";
    input.KeyDown(Key::Backspace);
    input.KeyDown(Key::Enter);
    // Backspace leaves "25", and Enter both reports that text and drops the focus.
    EXPECT_EQ(ended, "25");
    EXPECT_FALSE(field->IsFocused());

    auto* name = root.Create<TextField>("Name");
    name->position = {0, 300};
    Layout();
    input.Tap({0, 300}, 0);
    // Three Thai characters of three bytes each in UTF-8; deleting a single byte would leave a
    // broken character.
    input.TextInput("ไทย");
    input.KeyDown(Key::Backspace);
    EXPECT_EQ(name->Text(), "ไท") << "Backspace removes one whole character";
    input.Tap({0, -500}, 0);  // a press elsewhere ends the edit
    EXPECT_FALSE(name->IsFocused());
}

TEST_F(Screen, ToggleFlipsAndTellsItsListeners) {
    auto* toggle = root.Create<Toggle>("Sound", "toggle_on", "toggle_off", true);
    std::vector<bool> heard;
    toggle->AddValueListener([&](bool on) { heard.push_back(on); });
    Layout();
    input.Tap({0, 0}, 0);
    // The toggle starts on, so the first tap reports false and the second true.
    input.Tap({0, 0}, 0);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(toggle->sprite, "toggle_on");
    // With false as the second argument the listeners are not told, yet the sprite still follows
    // the new state.
    toggle->SetIsOn(false, false);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(toggle->sprite, "toggle_off");
}

TEST(GridList, OnlyTheCellsInViewExistAndAreReusedWhileScrolling) {
    Node root("Canvas");
    root.size = {720, 1280};
    std::vector<int> bound(2000, 0);
    int created = 0;
    // The first callback builds an empty cell, the second fills a cell for an index. A reused cell
    // passes through the second again, so everything that depends on the index has to be set
    // there.
    auto* list = root.Create<GridList>(
        "Map",
        [&] {
            ++created;
            auto cell = std::make_unique<Node>("Cell");
            cell->Create<Label>("Number");
            return cell;
        },
        [&](int index, Node& cell) {
            ++bound[static_cast<size_t>(index)];
            static_cast<Label*>(cell.Find("Number"))->SetNumber(index + 1);
        });
    list->size = {600, 1000};
    list->columns = 5;
    list->cellSize = {120, 100};
    list->bottomToTop = true;
    root.UpdateLayout({}, {0, 0}, {0.5f, 0.5f});
    // A height of 1000 at 100 a row shows 10 rows; with one spare on each side that is 12 * 5 = 60
    // cells for 2000 entries.
    list->SetCount(2000);
    // 10 rows in view plus one each side, five a row.
    EXPECT_LE(list->CellCount(), 60u);
    EXPECT_EQ(list->CellFor(0), nullptr) << "level 1 sits at the bottom, out of view at the top";
    list->ScrollTo(0);
    ASSERT_NE(list->CellFor(0), nullptr);
    EXPECT_EQ(static_cast<Label*>(list->CellFor(0)->Find("Number"))->Text(), "1");
    // Scrolling has placed other cells, so their world positions are worked out again before they
    // are compared.
    root.UpdateLayout({}, {0, 0}, {0.5f, 0.5f});
    EXPECT_LT(list->CellFor(0)->WorldCenter().y, list->CellFor(5)->WorldCenter().y) << "level 6 is above 1";
    list->ScrollTo(1999);
    EXPECT_NE(list->CellFor(1999), nullptr);
    EXPECT_LE(list->CellCount(), 70u);
    // Counts the cells built over both jumps, from one end of the list to the other; building new
    // ones for each view would exceed it.
    EXPECT_LE(created, 70);
}

}  // namespace
}  // namespace pomerel
