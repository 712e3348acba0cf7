// Keyboard play over the screens, headless: Tab and Shift+Tab ring the top layer's buttons in turn,
// Enter presses the ringed one through the tap path, a popup takes the ring to itself, and the
// automation's key steps are the keyboard's own.
#include <gtest/gtest.h>

#include "PlayScript.h"

#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/HeadlessRenderer.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "foundation/Timeline.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScene.h"
#include "screens/meta/MetaScreens.h"

namespace pomerel {
namespace {

// A scene of three buttons that count their presses.
class Buttons : public MetaScene {
public:
    Buttons() : MetaScene("Buttons") {}
    void Build() override {
        for (int i = 0; i < 3; ++i) {
            auto* b = Create<Button>("Button" + std::to_string(i), "button_blue");
            b->size = {200, 90};
            b->position = {0, 200.f - 200.f * static_cast<float>(i)};
            b->AddListener([this, i] { ++presses[static_cast<size_t>(i)]; });
        }
        auto* off = Create<Button>("Disabled", "button_blue");
        off->interactable = false;
        off->position = {0, -500};
    }
    std::array<int, 3> presses{};
};

class Keyboard : public testing::Test {
protected:
    void SetUp() override {
        RegisterMetaScreens();
        SceneDirector::Instance().RegisterScene("Buttons", [] { return std::make_unique<Buttons>(); });
        Run("wait 0.1\n", "Buttons");
    }
    int Run(const std::string& text, std::string firstScene = {}) {
        return test::PlayScript(text, std::move(firstScene), renderer);
    }
    Buttons& Scene() { return *dynamic_cast<Buttons*>(SceneDirector::Instance().CurrentScene()); }
    KeyboardFocus& Focus() { return SceneDirector::Instance().Keyboard(); }
    HeadlessRenderer renderer;
};

TEST_F(Keyboard, TabRingsEachPressableButtonInTurnAndEnterPressesIt) {
    EXPECT_EQ(Focus().Focused(), nullptr);
    EXPECT_FALSE(Focus().Ring()->active) << "no ring before the keyboard is used";
    EXPECT_EQ(Run("key Tab\nkey Tab\nkey Enter\n"), 0);
    EXPECT_EQ(Scene().presses, (std::array<int, 3>{0, 1, 0}));
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_TRUE(Focus().Ring()->active);
    EXPECT_NEAR(Focus().Ring()->position.y, 0, 1) << "the ring sits on the second button";
    // Past the last pressable button (the disabled one is skipped) the ring wraps to the first;
    // Shift+Tab goes back.
    EXPECT_EQ(Run("key Tab\nkey Tab\nkey Enter\nkey ShiftTab\nkey Enter\n"), 0);
    EXPECT_EQ(Scene().presses, (std::array<int, 3>{1, 1, 1}));
    // The arrows belong to the board: the ring gives way, and Enter then presses nothing here.
    EXPECT_EQ(Run("key Down\nkey Enter\n"), 0);
    EXPECT_EQ(Scene().presses, (std::array<int, 3>{1, 1, 1}));
    EXPECT_FALSE(Focus().Ring()->active);
}

TEST_F(Keyboard, APopupTakesTheRingAndTheBackKeyStillReachesIt) {
    EXPECT_EQ(Run("key Tab\n"), 0);
    KelPopup::Create<KelPopup>("POPUP_EXIT", Scene());
    EXPECT_EQ(Run("wait 0.5\n"), 0);
    EXPECT_EQ(Focus().Focused(), nullptr) << "the scene's ring does not stay under a popup";
    EXPECT_EQ(Run("key Tab\n"), 0);
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->name, "CrossInterstitialElement");  // the game card at the top
    EXPECT_EQ(Run("key Tab\n"), 0);
    EXPECT_EQ(Focus().Focused()->name, "btnShopBuy");  // the offer above the two answers
    EXPECT_EQ(Run("key Tab\nkey Tab\nkey Enter\nwait 0.6\n"), 0);  // past "Quit" to "Stay"
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    EXPECT_FALSE(SceneDirector::Instance().QuitRequested());
    EXPECT_EQ(Run("key Escape\nwait 0.6\n"), 0);
    EXPECT_EQ(Scene().presses, (std::array<int, 3>{0, 0, 0}));
}

TEST(KeyNames, TheAutomationKnowsTheKeysAndRefusesOthers) {
    const auto script = AutomationScript::Parse("key Right\nkey ShiftTab\nkey 4\nkey Hyper\nkey\n");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(KeyFromName(script.steps[1].argument), Key::BackTab);
    EXPECT_EQ(KeyFromName("4"), Key::Digit4);
    EXPECT_EQ(script.errors.size(), 2u);
}

}  // namespace
}  // namespace pomerel
