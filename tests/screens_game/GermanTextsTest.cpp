// The level screen read in German from the catalogue the build compiles: the level title, the
// goals with their figures in the German sentence, the buttons and the win panel.
#include "GameSceneFixture.h"
#include "engine/Label.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"
#include "screens/meta/KelPopup.h"

namespace pomerel::test {
namespace {

// A failed dynamic_cast and a null node both give "(no label)", so the result of a Find can be
// passed straight in, and a missing label shows up as a failed comparison instead of a crash.
std::string TextOf(Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    return label != nullptr ? label->Text() : std::string("(no label)");
}

// Runs the level screen with the German catalogue in use. The language goes on after the base
// fixture is set up and is taken off before it is torn down, so it does not stay on for the tests
// that follow.
class GermanLevelScreen : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no German text is
        // compared when the catalogue did not load; TearDown still runs.
        ASSERT_EQ(UseLanguage(POMEREL_LOCALE_DIR, "de_DE.UTF-8"), "de");
    }
    void TearDown() override {
        UseCatalogue({});
        GameSceneTest::TearDown();
    }
};

TEST_F(GermanLevelScreen, TheStartPopupAndTheHudReadInGerman) {
    LevelManager::Instance().CurrentLevel = 1;
    GameScene& scene = Open();
    KelPopup* start = nullptr;
    // Searched by type, not taken from the top, so a popup lying over the start popup does not
    // matter.
    for (KelPopup* popup : KelPopup::Popups()) {
        if (popup->TypeName() == "StartPopup") start = popup;
    }
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(TextOf(start->Find("Frame")->Find("Title")), "Lv.1");
    EXPECT_EQ(TextOf(start->Find("Frame")->Find("btnStart")->Find("Caption")), "Spielen");
    EXPECT_EQ(scene.txtLevel->Text(), "Lv.1");
    EXPECT_EQ(TextOf(scene.Find("MovesCaption")), "Züge");
}

// Texts kept in tables (item names, hints, tutorial pages) reach the catalogue as well.
TEST_F(GermanLevelScreen, ThePopupsTextsKeptInTablesReadInGerman) {
    struct Case {
        const char* popup;
        const char* label;
        const char* german;
    };
    const Case cases[] = {
        {"POPUP_BOOST_ITEM_ROCKET", "Title", "Rakete"},
        {"POPUP_BOOST_ITEM_ROCKET", "txtInfo", "Beginnt das Level mit einer Rakete."},
        {"POPUP_ACTIOM_ITEM_HAMMER", "txtInfo", "Tippe auf ein Teil, um es zu zerschlagen."},
        {"TUTORIAL_1", "Title", "Blöcke abräumen"},
        {"TUTORIAL_901", "txtInfo", "Ein Nest lässt Ballons frei, wenn es getroffen wird."},
    };
    GameScene& scene = Open();
    for (const Case& c : cases) {
        // Names the case in every failure of this pass, as the assertions below are the same lines
        // for all of them.
        SCOPED_TRACE(std::string(c.popup) + " " + c.label);
        auto* popup = KelPopup::Create<KelPopup>(c.popup, *scene.popupParent);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->Find(c.label)), c.german);
        // The qualified call runs KelPopup's own Close even where the created popup's class
        // overrides it.
        popup->KelPopup::Close();
    }
}

// The committed level-1 script played to the win: the win popup it photographs reads in German.
TEST_F(GermanLevelScreen, TheWinPopupReadsInGerman) {
    GameScreens::SetLevelFile(std::string(POMEREL_SOURCE_DIR) + "/resources/Levels/level_1.txt");
    AutomationScript script =
        AutomationScript::Load(std::string(POMEREL_SOURCE_DIR) + "/tests/screens_game/level1_win.auto");
    ASSERT_TRUE(script.errors.empty());
    std::string complete, title;
    bool quit = false;
    // The hooks refer to locals of this body while the runner is a fixture member, so no frame may
    // run between the end of the body and the reset in TearDown.
    automation = std::make_unique<AutomationRunner>(
        script, SceneDirector::Instance(),
        AutomationRunner::Hooks{[&](const std::string& path) {
                                    // The texts are read at the moment the script asks for this
                                    // picture, with the popup still open. If that never happens,
                                    // both strings stay empty and the comparisons at the end fail.
                                    if (path == "level1_win.png" && KelPopup::GetPopupCount() > 0) {
                                        Node* frame = KelPopup::Popups().back()->Find("Frame");
                                        if (frame != nullptr) {
                                            complete = TextOf(frame->Find("txtComplete"));
                                            title = TextOf(frame->Find("Title"));
                                        }
                                    }
                                    return true;
                                },
                                [&] { quit = true; }});
    SceneDirector::Instance().LoadScene("Game");
    // At most 5400 frames of 1/60 s, 90 s of virtual time; a script that has not quit by then
    // fails the check below instead of hanging.
    for (int frame = 0; frame < 60 * 90 && !quit; ++frame) Frame();
    ASSERT_TRUE(quit);
    EXPECT_EQ(complete, "Level geschafft!");
    EXPECT_EQ(title, "Lv.1");
}

}  // namespace
}  // namespace pomerel::test
