/*
 * Checks when reminders are scheduled, shown, dropped and cancelled, on a clock moved by hand.
 * NotificationManager puts the schedule into the installed DesktopReminders, and Poll compares it
 * with the clock and hands what is due to a callback that stands in for the desktop. The manager
 * and the reminders read the same TestClock, so a test sets the time, calls Start, moves the time
 * and polls. The last test goes without the fixture and calls the real D-Bus function with an
 * address where no bus is.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "foundation/Random.h"
#include "net/NotificationManager.h"
#include "platform/DbusNotification.h"
#include "platform/DesktopReminders.h"

namespace pomerel {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// 2027-01-03 00:00 on the tests' local clock, which is UTC.
constexpr int64_t kSunday = 1'798'934'400;

// A wall clock the test moves by hand; its local hours are UTC's.
struct TestClock {
    // kSunday is a whole number of days (20,821 x 86,400), so adding hours to it gives that time
    // of day.
    int64_t now = kSunday;
    // The returned clock points back at this object, which must therefore outlive it and stay in
    // place. Adding kDay before the second remainder keeps times before 1970 right: -1 becomes
    // 86,399, which is hour 23.
    LocalClock Clock() {
        return {[this] { return now; },
                [](int64_t at) { return static_cast<int>(((at % kDay) + kDay) % kDay / kHour); }};
    }
};

struct Reminders : ::testing::Test {
    Reminders() {
        // The callback notes every notice it is given, and its result tells the reminders whether
        // a service took it; a test sets serviceAnswers to false to play a desktop without one.
        desktop =
            std::make_shared<DesktopReminders>(clock.Clock(), [this](const LocalNotifications::Notice& n) {
                shown.push_back(n);
                return serviceAnswers;
            });
        LocalNotifications::Install(desktop);
        // Start reckons due times by the manager's clock and Poll by the reminders' clock, so both
        // have to be the same one.
        NotificationManager::Instance().clock = clock.Clock();
    }
    ~Reminders() override { LocalNotifications::Install(nullptr); }
    // The scheduled reminders' delays from now, in hours.
    std::vector<int64_t> DelaysInHours() const {
        std::vector<int64_t> out;
        // The division drops fractions: a reminder 1 h 59 min away counts as 1.
        for (const auto& s : desktop->Pending()) out.push_back((s.due - clock.now) / kHour);
        return out;
    }
    TestClock clock;
    std::shared_ptr<DesktopReminders> desktop;
    std::vector<LocalNotifications::Notice> shown;
    bool serviceAnswers = true;
};

TEST_F(Reminders, TheTwoHourReminderComesOnlyWhenItFallsInTheDay) {
    // These are 1, 3, 5, 7, 14, 21 and 28 days, expected whatever the hour of the start.
    const std::vector<int64_t> days{24, 72, 120, 168, 336, 504, 672};
    std::vector<int64_t> withTwoHours{2};
    withTwoHours.insert(withTwoHours.end(), days.begin(), days.end());
    const struct {
        const char* start;
        int64_t secondsIntoDay;
        std::vector<int64_t> delays;
    } cases[] = {
        {"08:30 (10:30 is in the day)", 8 * kHour + 30 * 60, withTwoHours},
        {"20:30 (22:30 is not)", 20 * kHour + 30 * 60, days},
        {"07:59 (09:59 has hour 9)", 7 * kHour + 59 * 60, days},
        {"08:00 (10:00, the first hour)", 8 * kHour, withTwoHours},
        {"19:59 (21:59, the last minute)", 19 * kHour + 59 * 60, withTwoHours},
        {"20:00 (22:00)", 20 * kHour, days},
        {"23:30 (01:30 the next day)", 23 * kHour + 30 * 60, days},
    };
    // The two-hour reminder is kept when its own hour is 10 to 21: a start at 19:59 gives 21:59,
    // hour 21, and stays; 20:00 gives hour 22 and is left out. The cases share one manager, so
    // each also relies on Start clearing the schedule before it.
    for (const auto& c : cases) {
        clock.now = kSunday + c.secondsIntoDay;
        NotificationManager::Instance().Start();
        EXPECT_EQ(DelaysInHours(), c.delays) << c.start;
    }
}

// The game's main random source seeds the boards: whether the two-hour reminder is scheduled (the
// hour of the start) must not move it, or a level plays differently by the time of day.
TEST_F(Reminders, TheHourOfTheStartLeavesTheGamesRandomSourceAlone) {
    // 9 + 2 = 11 is inside the day and 21 + 2 = 23 is not, so both outcomes are covered.
    for (const int64_t hour : {9, 21}) {
        clock.now = kSunday + hour * kHour;
        // A copy taken before Start shows what the main source would draw next; a single draw
        // inside Start would make the two differ.
        Random expected = Random::Main();
        NotificationManager::Instance().Start();
        EXPECT_EQ(Random::Main().Next(), expected.Next()) << "a start at " << hour << ":00";
    }
}

TEST_F(Reminders, EachStartReplacesTheWholeSchedule) {
    clock.now = kSunday + 9 * kHour;
    NotificationManager::Instance().Start();
    ASSERT_EQ(desktop->Pending().size(), 8u);
    EXPECT_EQ(desktop->TargetScreen(), "Splash");
    // This reference goes into the schedule, so it is used only before the next Start replaces it.
    const auto& first = desktop->Pending().front().notice;
    EXPECT_EQ(first.title, "Pomerel");
    EXPECT_EQ(first.message, "Yeah") << "no catalogue in this test: the term as written";
    EXPECT_TRUE(first.silent);
    EXPECT_EQ(first.smallIconKind, "Diamond");
    EXPECT_EQ(first.smallIconColor, "white");
    clock.now += kDay;  // the player comes back the next day
    NotificationManager::Instance().Start();
    // Adding to the old schedule instead of replacing it would leave more than 8.
    EXPECT_EQ(desktop->Pending().size(), 8u);
    EXPECT_EQ(desktop->Pending().front().due, clock.now + 2 * kHour);
    EXPECT_EQ(desktop->Pending().back().due, clock.now + 28 * kDay);
}

TEST_F(Reminders, ADueReminderIsShownOnceAtItsTime) {
    clock.now = kSunday + 9 * kHour;
    NotificationManager::Instance().Start();
    // The reminder is due at 11:00:00 and the clock now shows 10:59:59. One second later the times
    // are equal, which already counts as due.
    clock.now += 2 * kHour - 1;
    desktop->Poll();
    EXPECT_TRUE(shown.empty()) << "a second early";
    clock.now += 1;
    desktop->Poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Yeah");
    desktop->Poll();
    EXPECT_EQ(shown.size(), 1u);
    // A reminder leaves the schedule once shown, so 7 of the 8 remain.
    EXPECT_EQ(desktop->Pending().size(), 7u);
}

TEST_F(Reminders, OfSeveralDueAtOnceOnlyTheLatestIsShown) {
    clock.now = kSunday + 9 * kHour;
    NotificationManager::Instance().Start();
    // Started after Start, so that the count covers only what Poll logs.
    LogCapture log;
    clock.now += 4 * kDay;  // the computer slept through the 2-hour, 1-day and 3-day reminders
    desktop->Poll();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(log.Lines().size(), 2u) << "the two older ones are dropped, with a line each";
    // 96 hours have passed and the next reminder stands at 120, which leaves 24.
    EXPECT_EQ(DelaysInHours().front(), 24) << "the 5-day reminder waits";
}

TEST_F(Reminders, AReminderDueOutsideItsHoursIsDropped) {
    clock.now = kSunday + 9 * kHour;
    NotificationManager::Instance().Start();
    LogCapture log;
    // It was due at 11:00, an allowed hour; what decides is the hour at which Poll finds it.
    clock.now = kSunday + 23 * kHour;  // asleep from 10:00 to 23:00: the 2-hour reminder's day is over
    desktop->Poll();
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Reminder dropped"), std::string::npos);
    // The one-day reminder was due at 9:00 on Monday and is found at 14:00; being five hours late
    // does not drop it.
    clock.now = kSunday + 9 * kHour + kDay + 5 * kHour;  // the day reminders have no hours of their own
    desktop->Poll();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(Reminders, WithoutANotificationServiceTheReminderIsLogged) {
    serviceAnswers = false;
    clock.now = kSunday + 9 * kHour;
    NotificationManager::Instance().Start();
    LogCapture log;
    clock.now += 2 * kHour;
    desktop->Poll();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Reminder: Pomerel: Yeah");
}

TEST_F(Reminders, ClearingCancelsEveryReminder) {
    // The clock stands at midnight here, so the two-hour reminder (02:00) is left out and the
    // seven day reminders are what gets cleared.
    NotificationManager::Instance().Start();
    NotificationManager::Instance().ClearAllNotifications();
    EXPECT_TRUE(desktop->Pending().empty());
    // 30 days lie beyond the last reminder at 28, so anything left over would be due.
    clock.now += 30 * kDay;
    desktop->Poll();
    EXPECT_TRUE(shown.empty());
}

TEST(DesktopNotification, NoSessionBusMeansNoNotification) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because setenv may invalidate the pointer from getenv; afterwards saved serves only
    // to tell unset from set.
    const std::string old = saved != nullptr ? saved : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pomerel-test-bus", 1);
    LogCapture log;
    LocalNotifications::Notice notice;
    notice.title = "Pomerel";
    notice.message = "Yeah";
    EXPECT_FALSE(ShowDesktopNotification(notice));
    // The byte 0xff cannot occur in UTF-8, which D-Bus demands of its strings. Such a text has to
    // give false as well.
    notice.message = std::string("not UTF-8: \xff");
    EXPECT_FALSE(ShowDesktopNotification(notice));
    if (saved != nullptr)
        setenv("DBUS_SESSION_BUS_ADDRESS", old.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace pomerel
