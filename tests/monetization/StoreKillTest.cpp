// A phone may kill the game at any moment, also right after a purchase was granted and before the
// store heard that it is complete.  A child process buys and is killed with SIGKILL at that moment;
// the next launch gets the purchase from the store again and must not grant it a second time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "foundation/Define.h"

namespace pomerel::test {
namespace {

class StoreKill : public StoreFixture {
    // The child makes the game's services itself: nothing may run threads before the fork.
    bool LaunchAtStart() const override { return false; }
};

[[noreturn]] void BuyUntilKilled(StoreKill& test, int reportFd) {
    test.Launch();
    if (!StoreManager::Instance().IsInit()) _exit(2);
    auto killer = StoreManager::OnPurchaseGranted.Subscribe([reportFd](const std::string&) {
        const char granted = 'g';
        if (write(reportFd, &granted, 1) != 1) _exit(3);
        raise(SIGKILL);  // the grant is on disk; the store's completion never goes out
    });
    StoreManager::Instance().PerformIAP(std::string(Define::IAP_COIN_2), nullptr);
    PumpUntil([] { return StoreFixture::Window() != nullptr; });
    if (!StoreFixture::Tap(StoreConfirmWindow::kConfirm)) _exit(4);
    PumpUntil([] { return false; }, 20);
    _exit(5);  // never granted
}

TEST_F(StoreKill, AGameKilledBetweenTheGrantAndTheStoresCompletionGrantsOnceOnTheNextLaunch) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        BuyUntilKilled(*this, fds[1]);
    }
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    char report = 0;
    EXPECT_EQ(read(fds[0], &report, 1), 1);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended otherwise (exit status " << WEXITSTATUS(status) << ")";
    EXPECT_EQ(report, 'g');
    EXPECT_EQ(PendingCount(), 1u) << "the store never heard the purchase was complete";

    std::vector<std::string> granted;
    auto listening = StoreManager::OnPurchaseGranted.Subscribe([&](const std::string& id) { granted.push_back(id); });
    Launch();
    EXPECT_EQ(Data().Coin(), 200 + 150);
    EXPECT_EQ(Data().CoinDiff(), 150);
    EXPECT_EQ(SettingsStore::Current().GetInt(Define::IAP_COIN_2, 0), 1);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(PendingCount(), 0u) << "completed with the store on the next launch";
}

}  // namespace
}  // namespace pomerel::test
