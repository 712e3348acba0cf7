// The main of every test executable: each test starts from a fresh process-wide state
// (no singletons, an empty timeline, a seeded random source, an in-memory settings store).
#include <gtest/gtest.h>

#include "foundation/KelSingleton.h"
#include "foundation/Random.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"

namespace {

class FreshStateListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const testing::TestInfo&) override { Reset(); }

    static void Reset() {
        pomerel::SingletonRegistry::ResetAllForTests();
        pomerel::Timeline::ResetMain();
        pomerel::Random::Main().Seed(12345);
        pomerel::SettingsStore::Install(nullptr);
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
    return RUN_ALL_TESTS();
}
