// The order in which the engine's parts end: a scene with tweens still running, torn down as the
// game quits (ShutDownEngine) and as a program simply ends (its static destructors), never reaches
// a part that is already gone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/SceneDirector.h"
#include "engine/Shutdown.h"
#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "foundation/KelSingleton.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// A screen whose pieces are in the middle of moving; it notes, as it goes, whether the tween
// manager was still there for it.
struct MovingScene : Scene {
    static inline int completed = 0;
    static inline bool managerAtEnd = false;
    MovingScene() : Scene("Moving") {}
    ~MovingScene() override { managerAtEnd = TweenManager::HasInstance(); }
    void Build() override {
        for (int i = 0; i < 20; ++i) {
            Node* piece = Create<Node>("Piece");
            Tweens::MoveX(*piece, 300, 2.0)->OnComplete([] { ++completed; });
            Tweens::MoveX(*piece, -300, 1.0)->SetLoops(-1, LoopType::Yoyo);
        }
    }
};

void ShowMovingScene() {
    // The director is made first, as the game makes it; the tween manager comes with it.
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Moving", [] { return std::make_unique<MovingScene>(); });
    director.LoadScene("Moving");
    Timeline::Main().RunFor(0.5);
    ASSERT_EQ(director.CurrentSceneName(), "Moving");
    ASSERT_GE(TweenManager::Instance().PlayingCount(), 40u);
    director.LoadScene("Moving");  // and a second one half loaded
    Timeline::Main().RunFor(Timeline::kFrame * 1.5);
    ASSERT_TRUE(director.IsLoading());
}

TEST(Teardown, QuittingEndsTheScenesWhileTheirServicesRunThenEverySingleton) {
    MovingScene::completed = 0;
    ShowMovingScene();
    ShutDownEngine();
    EXPECT_TRUE(MovingScene::managerAtEnd);
    EXPECT_EQ(MovingScene::completed, 0);  // killed, not completed
    EXPECT_EQ(SingletonRegistry::Count(), 0u);
    EXPECT_FALSE(SceneDirector::HasInstance());
    EXPECT_FALSE(TweenManager::HasInstance());
    EXPECT_TRUE(Timeline::Main().Idle());  // a fresh timeline: nothing of the old scene waits on it
    // The next use starts afresh, as at start.
    ShowMovingScene();
    ShutDownEngine();
}

TEST(Teardown, DestroyingTheDirectorAloneFindsTheTweenManagerAlive) {
    ShowMovingScene();
    SingletonRegistry::DestroyAll();  // newest first: the director goes before the tween manager
    EXPECT_TRUE(MovingScene::managerAtEnd);
    EXPECT_EQ(SingletonRegistry::Count(), 0u);
}

// A program that ends with the scene still on screen and never calls ShutDownEngine (a benchmark,
// a tool): its static destructors must not reach the scene's nodes through a destroyed manager.
TEST(TeardownDeathTest, AProgramEndingWithAMovingSceneExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShowMovingScene();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pomerel
