/*
 * Checks the small services the game leans on: singletons, event channels, vibration and random
 * numbers. Most of their state is shared by the whole process, such as the singleton registry, the
 * static channels, the settings and the vibrator's pulse count. The tests therefore reset it or
 * count from a fresh start.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "foundation/EventChannel.h"
#include "foundation/EventManager.h"
#include "foundation/KelSingleton.h"
#include "foundation/Random.h"
#include "foundation/SettingsStore.h"
#include "foundation/Twister64.h"
#include "foundation/Vibrator.h"

namespace pomerel {
namespace {

// Counts its constructions in a static, which survives the reset of the instance and so shows how
// often one was made.
class Counter : public KelSingleton<Counter> {
public:
    int value = 0;
    static inline int made = 0;

private:
    // The constructor is private, so the base needs friendship to create the instance.
    friend class KelSingleton<Counter>;
    Counter() { ++made; }
};

TEST(Singleton, CreatedOnFirstUseAndACopyNeverReplacesTheRunningOne) {
    Counter::made = 0;
    EXPECT_FALSE(Counter::HasInstance());
    Counter::Instance().Touch();
    Counter::Instance().value = 7;
    EXPECT_EQ(Counter::made, 1);
    // A screen's own copy arrives while the service runs: it is refused and the running one stays.
    EXPECT_FALSE(Counter::Adopt(std::unique_ptr<Counter>(nullptr)));
    EXPECT_EQ(Counter::Instance().value, 7);
    SingletonRegistry::ResetAllForTests();
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Counter::Instance().value, 0);
}

struct Raiser {
    static inline EventChannel<int> OnChanged;
};

TEST(EventChannel, ListenersAreCalledWhileSubscribedOnly) {
    int sum = 0;
    Raiser::OnChanged.Raise(1);  // nobody listens: nothing happens
    {
        // The returned handle is the subscription: when it goes out of scope the listener is
        // removed, so it has to be kept in a variable.
        auto a = Raiser::OnChanged.Subscribe([&](int v) { sum += v; });
        Subscription b;
        b = Raiser::OnChanged.Subscribe([&](int v) { sum += 10 * v; });
        Raiser::OnChanged.Raise(2);
        // One raise reaches both listeners: 2 + 10 * 2.
        EXPECT_EQ(sum, 22);
        b.Reset();
        Raiser::OnChanged.Raise(1);
        EXPECT_EQ(sum, 23);
    }
    EXPECT_FALSE(Raiser::OnChanged.HasListeners());
    Raiser::OnChanged.Raise(5);
    EXPECT_EQ(sum, 23);
}

TEST(EventManager, VibratesOnlyWhenVibrationIsOn) {
    EventManager::Vibrate();  // "IsVibrationOn" defaults to 1
    EXPECT_EQ(Vibrator::Current().pulses, 1);
    // The setting is read at each call, so the change takes effect at once and the pulse count
    // stays at 1.
    SettingsStore::Current().SetInt("IsVibrationOn", 0);
    EventManager::Vibrate();
    EXPECT_EQ(Vibrator::Current().pulses, 1);
    int animated = 0;
    auto sub = EventManager::OnCurrencyValueChanged.Subscribe([&](bool animate) { animated += animate; });
    EventManager::CurrencyValueChanged(true);
    EXPECT_EQ(animated, 1);
}

TEST(Random, SameSeedSameDrawsAndRangesAreFair) {
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // The upper bound is otherwise excluded, as in Range(1, 7) for six colours; an empty range
    // gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    // Chi-squared over six colours, 60000 draws: 5 degrees of freedom, 0.01 level is 15.09.
    Random r(7);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) ++counts[r.Range(1, 7)];
    double chi = 0;
    // Each colour is expected 10000 times. The seed is fixed, so the result is the same on every
    // run.
    for (int c = 1; c <= 6; ++c) chi += (counts[c] - 10000.0) * (counts[c] - 10000.0) / 10000.0;
    EXPECT_EQ(counts.size(), 6u);
    EXPECT_LT(chi, 15.09);
    for (int i = 0; i < 1000; ++i) {
        float v = r.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Random, TheEngineGivesTheNumbersOfTheStandardTwister) {
    // Every recorded game depends on these numbers: several seeds, past many renewals of the state.
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{42}, uint64_t{1000003}, ~uint64_t{0}}) {
        Twister64 ours(seed);
        std::mt19937_64 standard(seed);
        // The standard engine holds 312 words of state, so 5000 draws renew it about 16 times.
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
    }
}

}  // namespace
}  // namespace pomerel
