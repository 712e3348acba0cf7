// Clients that trickle their requests or keep connections open and idle hold no worker: a normal
// client is served beside them, and a trickling client is dropped when its whole request has not
// arrived by its deadline.  The normal client's waits are printed (they are measured, not asserted).
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "RawConnection.h"
#include "ServerFixture.h"

namespace pomerel::test {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class ServerSlowClients : public ServerFixture {
protected:
    // Far fewer workers than slow clients; a 2 s deadline for a whole request.
    std::vector<std::string> ExtraArgs() const override {
        return {"--threads", "4", "--read-timeout", "2", "--keep-alive", "60"};
    }

    // What a normal player does, each step on a connection of its own: the health check, a login and
    // a sync.
    // The time each one waited, printed for the record.
    void ServeANormalClient(const char* beside) {
        const auto health = Clock::now();
        httplib::Client fresh("127.0.0.1", server_->Port());
        fresh.set_read_timeout(60, 0);  // generous: a slow machine must not fail here
        const auto answer = fresh.Get("/health");
        const double healthMs = MillisecondsSince(health);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "ok");

        const auto login = Clock::now();
        const auto player = SignIn("Nora", {{"coin", 40}});
        GameClient client(server_->Port());
        const double loginMs = MillisecondsSince(login);
        const auto sync = Clock::now();
        const auto synced = Sync(player, {{"coinDiff", 2}}, "", &client);
        const double syncMs = MillisecondsSince(sync);
        EXPECT_EQ(synced["user_packet"]["coin"], 42) << synced.dump();
        std::printf("normal client beside %s: /health %.1f ms, sign-in %.1f ms, sync %.1f ms\n", beside,
                    healthMs, loginMs, syncMs);
        RecordProperty("health_ms", std::to_string(healthMs));
        RecordProperty("login_ms", std::to_string(loginMs));
    }
};

TEST_P(ServerSlowClients, ANormalClientIsServedWhile256ClientsTrickleTheirHeaders) {
    constexpr int kSlow = 256;
    const std::string head =
        "POST /user/SyncUser HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\n"
        "Content-Length: 7\r\n\r\nparams=";
    std::vector<RawConnection> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.emplace_back(server_->Port());
        ASSERT_TRUE(slow.back().Connected()) << i;
    }
    // One byte a second from each, on a thread of its own; it stops when the server has dropped
    // them all, or after 20 s at most (the request's deadline is 2 s, and the head has 130 bytes).
    std::atomic<bool> stop{false};
    std::atomic<int> dropped{0};
    std::thread trickle([&] {
        std::vector<bool> gone(kSlow, false);
        const auto end = Clock::now() + std::chrono::seconds(20);
        for (size_t at = 0; at < head.size() && !stop && Clock::now() < end; ++at) {
            int open = 0;
            for (int i = 0; i < kSlow; ++i) {
                if (gone[i]) continue;
                if (!slow[i].Send(head.substr(at, 1)) || slow[i].ClosedByServer()) {
                    gone[i] = true;
                    ++dropped;
                } else {
                    ++open;
                }
            }
            if (open == 0) break;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every slow client has begun
    ServeANormalClient("256 clients trickling their headers");
    trickle.join();
    stop = true;
    // None of them got a whole request in before the deadline, and none was let stay.
    EXPECT_EQ(dropped.load(), kSlow);
    EXPECT_TRUE(server_->Running());
}

TEST_P(ServerSlowClients, IdleKeptAliveConnectionsHoldNoWorker) {
    // Four times as many idle kept-alive connections as workers, each after one answered request.
    std::vector<RawConnection> idle;
    const std::string health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int i = 0; i < 16; ++i) {
        idle.emplace_back(server_->Port());
        ASSERT_TRUE(idle.back().Send(health)) << i;
        ASSERT_NE(idle.back().ReadAnswer(std::chrono::seconds(30)).find("\r\n\r\nok"), std::string::npos)
            << i;
    }
    ServeANormalClient("16 idle kept-alive connections (4 workers)");
    // They were kept, not closed: each still answers on the same connection.
    for (auto& connection : idle) {
        ASSERT_TRUE(connection.Send(health));
        EXPECT_NE(connection.ReadAnswer(std::chrono::seconds(30)).find("\r\n\r\nok"), std::string::npos);
    }
}

// The HTTP layer does not depend on the engine; one is enough.
INSTANTIATE_TEST_SUITE_P(Engines, ServerSlowClients, testing::Values("sqlite"), EngineName);

}  // namespace
}  // namespace pomerel::test
