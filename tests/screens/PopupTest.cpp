/*
 * Checks the stack of open popups: which one gets the back key, how popups leave the stack and
 * what creation announces. Popups are made from a template registered in the shared PrefabPool,
 * and each writes what reaches it into the fixture's list, so the order of events can be compared.
 * Closing takes effect on the stack at once, while destruction waits for the timeline to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneDirector.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScene.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {
namespace {

// A popup that notes what reaches it.
class NotePopup : public KelPopup {
public:
    explicit NotePopup(std::vector<std::string>* notes) : KelPopup("Note"), notes_(notes) {}
    std::string TypeName() const override { return "NotePopup"; }
    void OnBackButtonPressed() override {
        notes_->push_back(name + " back");
        Close();
    }

protected:
    void OnShow() override { notes_->push_back("shown"); }

private:
    // Borrowed from the fixture, not owned; it has to be valid whenever a popup is shown or gets
    // the back key.
    std::vector<std::string>* notes_;
};

class Popups : public testing::Test {
protected:
    void SetUp() override {
        // Registered anew for each test, because the lambda holds the address of that test's
        // fixture.
        PrefabPool::Instance().Register("POPUP_NOTE", [this] { return std::make_unique<NotePopup>(&notes); });
    }
    NotePopup* Open(std::string name) {
        auto* p = KelPopup::Create<NotePopup>("POPUP_NOTE", parent);
        // The name is given only after Create returns. The back notes use it to tell apart popups
        // made from the same template.
        p->name = std::move(name);
        return p;
    }
    Node parent;
    std::vector<std::string> notes;
};

TEST_F(Popups, TheBackKeyWithTwoPopupsOpenReachesOnlyTheNewerOne) {
    NotePopup* first = Open("first");
    NotePopup* second = Open("second");
    EXPECT_EQ(KelPopup::GetPopupCount(), 2);
    EXPECT_EQ(first->scale, (Vector2{1, 1}));
    KelPopup::BackButtonPressed();
    EXPECT_EQ(notes, (std::vector<std::string>{"shown", "shown", "second back"}));
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
    // The closed popup can still be read here, since the timeline has not run since it was closed.
    EXPECT_TRUE(second->IsClosed());
    EXPECT_FALSE(second->active) << "hidden at once";
    KelPopup::BackButtonPressed();
    EXPECT_EQ(notes.back(), "first back");
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    KelPopup::BackButtonPressed();  // no popup: nothing happens
    Timeline::Main().RunUntilIdle();
    EXPECT_TRUE(parent.Children().empty()) << "closed popups are destroyed";
}

TEST_F(Popups, ClosingTwiceOrDestroyingOtherwiseKeepsTheStackRight) {
    NotePopup* a = Open("a");
    Open("b");
    // Closes the lower popup, so removal must find the popup itself and not just take the top. The
    // repeated call must not remove "b" in its place.
    a->Close();
    a->Close();
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
    // A popup destroyed with its screen leaves the stack by itself.
    parent.Children().back()->DestroyImmediate();
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
}

TEST_F(Popups, CreationIsAnnouncedAndAMissingTemplateIsLogged) {
    LogCapture log;
    std::vector<std::string> shown;
    auto sub = KelPopup::OnShowPopup.Subscribe([&](std::string_view t) { shown.emplace_back(t); });
    Open("a");
    // The announcement carries the result of TypeName, not the node name "Note".
    EXPECT_EQ(shown, (std::vector<std::string>{"NotePopup"}));
    EXPECT_EQ(KelPopup::Create<NotePopup>("POPUP_NOWHERE", parent), nullptr);
    EXPECT_TRUE(log.Contains("No template : POPUP_NOWHERE"));
    // Only the popup opened above is counted; the failed creation returns null and adds nothing to
    // the stack.
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
}

// A scene whose own back action is counted.
class BackScene : public MetaScene {
public:
    BackScene() : MetaScene("Back") {}
    int backs = 0;

protected:
    void OnBack() override { ++backs; }
};

TEST_F(Popups, AScenesBackKeyGoesToThePopupsFirst) {
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Back", [] { return std::make_unique<BackScene>(); });
    director.LoadScene("Back");
    // The loaded scene becomes current only as the timeline runs, so this has to come before it is
    // fetched.
    Timeline::Main().RunUntilIdle();
    auto* scene = dynamic_cast<BackScene*>(director.CurrentScene());
    ASSERT_NE(scene, nullptr);
    KelPopup::Create<NotePopup>("POPUP_NOTE", *scene);
    // The popup uses up this press by closing itself. The scene's own action is reached by the
    // next press, when the stack is empty.
    director.Input().KeyDown(Key::Back);
    EXPECT_EQ(scene->backs, 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    director.Input().KeyDown(Key::Back);
    EXPECT_EQ(scene->backs, 1);
}

}  // namespace
}  // namespace pomerel
