// The request layer against small loopback servers that answer as each case needs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <thread>

#include <fstream>

#include "LoopbackListener.h"
#include "Pump.h"
#include "TempDir.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "net/KelWWW.h"
#include "platform/HttpClient.h"

namespace pomerel {
namespace {

using test::PumpUntil;

// Tests the request layer, KelWWW on top of HttpClient, against real sockets on the loopback
// address. This class runs an HTTP server on its own thread for as long as a test needs it, and
// the test adds the handlers. Requests are answered in the background, but callbacks run only when
// the test polls, through PumpUntil, Poll or the main timeline. So a test can check the state
// before an answer is delivered as well as after. KelWWW, HttpClient and the main timeline are
// shared objects that all tests use.
class LocalHttp {
public:
    LocalHttp() {
        server_.set_keep_alive_max_count(1);  // so stopping never waits for an idle connection
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalHttp() {
        server_.stop();
        thread_.join();
    }
    httplib::Server& Server() { return server_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// What a callback was given. The flag is needed beside the text because a failed request also
// calls back, with no text, and that must differ from no call at all.
struct Outcome {
    bool called = false;
    std::optional<std::string> text;
    std::thread::id thread;
};

// The callback keeps a reference, so the Outcome must outlive the request.
TextCallback Into(Outcome& outcome) {
    return [&outcome](const std::optional<std::string>& text) {
        outcome.called = true;
        outcome.text = text;
        outcome.thread = std::this_thread::get_id();
    };
}

TEST(KelWWW, WithoutNetworkTheCallbackRunsBeforeReturningAndNoHandleIsGiven) {
    auto& www = KelWWW::Instance();
    HttpClient::Instance().SetReachable(false);
    Outcome outcome;
    WWWForm form;
    form.AddField("params", "e30=");
    const auto handle = www.POST("http://127.0.0.1:1/user/Login", form, Into(outcome), 15);
    EXPECT_FALSE(handle.has_value());
    EXPECT_TRUE(outcome.called);
    EXPECT_FALSE(outcome.text.has_value());
    // The failure leaves nothing behind: no request in flight and no frame poll on the timeline.
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
    EXPECT_TRUE(Timeline::Main().Idle());
}

TEST(KelWWW, BodiesArriveUnchangedOnTheMainThreadAndErrorStatusesArriveAsNoText) {
    LocalHttp http;
    std::string seenBody, seenType;
    http.Server().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        seenBody = request.body;
        seenType = request.get_header_value("Content-Type");
        response.set_content("{}", "application/json");
    });
    http.Server().Post("/broken", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"result_packet":{"status":0}})", "application/json");
    });
    auto& www = KelWWW::Instance();
    Outcome echoed, broken;
    WWWForm form;
    // Holds three characters that form encoding has to escape: + becomes %2B, / becomes %2F and =
    // becomes %3D. A bare plus would be read as a space by a form decoder.
    form.AddField("params", "a+b/c=");
    ASSERT_TRUE(www.POST(http.Url("/echo"), form, Into(echoed), 5).has_value());
    ASSERT_TRUE(www.POST(http.Url("/broken"), form, Into(broken), 5).has_value());
    EXPECT_FALSE(echoed.called) << "callbacks wait for the main thread's poll";

    LogCapture log;
    ASSERT_TRUE(PumpUntil([&] { return echoed.called && broken.called; }));
    EXPECT_EQ(echoed.text, std::optional<std::string>("{}"));
    EXPECT_EQ(echoed.thread, std::this_thread::get_id());
    // The handler fills these strings on the server's thread. They are read only here, after the
    // answer has come back, when the handler is done with them.
    EXPECT_EQ(seenBody, "params=a%2Bb%2Fc%3D");
    EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
    EXPECT_FALSE(broken.text.has_value());
    EXPECT_TRUE(log.Contains("HTTP 500"));
}

TEST(KelWWW, CallbacksRunInTheOrderRequestsFinish) {
    LocalHttp http;
    std::promise<void> release;
    // The handler is stored as a copyable function, and a plain future cannot be copied, so it is
    // shared.
    auto released = release.get_future().share();
    http.Server().Get("/slow", [released](const httplib::Request&, httplib::Response& response) {
        // Holds the answer back until the test allows it, so the order does not depend on timing.
        // If the test ends early, release is destroyed before http, which also ends this wait and
        // lets the server stop.
        released.wait();
        response.set_content("slow", "text/plain");
    });
    http.Server().Get("/fast", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("fast", "text/plain");
    });
    auto& www = KelWWW::Instance();
    std::vector<std::string> order;
    auto record = [&order](const std::optional<std::string>& text) {
        order.push_back(text.value_or("none"));
    };
    // The slow request goes first, so the expected order "fast", "slow" is the reverse of the
    // order of sending.
    www.GET(http.Url("/slow"), record, 5);
    www.GET(http.Url("/fast"), record, 5);
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 1; }));
    release.set_value();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST(KelWWW, TheMainTimelineDeliversAnswersAndGoesIdleAfterwards) {
    LocalHttp http;
    http.Server().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    Outcome outcome;
    KelWWW::Instance().GET(http.Url("/"), Into(outcome), 5);
    EXPECT_FALSE(Timeline::Main().Idle()) << "a request in flight keeps a frame poll";
    while (!outcome.called) {
        // Only waits for something to arrive. The callback has to come from the frame poll that
        // the request put on the timeline, so the loop advances frames and never calls Poll
        // itself.
        HttpClient::Instance().WaitForWork(5);
        Timeline::Main().AdvanceBy(Timeline::kFrame);
    }
    EXPECT_EQ(outcome.text, std::optional<std::string>("hello"));
    // Idle is asked for one frame after the answer, not in the frame that delivers it.
    Timeline::Main().AdvanceBy(Timeline::kFrame);
    EXPECT_TRUE(Timeline::Main().Idle());

    // A new main timeline (each test case gets one) gets its own frame poll with the next request.
    KelWWW::Instance().GET(http.Url("/"), nullptr, 5);
    // The request above put its frame poll on the timeline that is dropped here. If KelWWW only
    // remembered that a poll had been set up, the next request would get none and the loop below
    // would never end.
    Timeline::ResetMain();
    Outcome again;
    KelWWW::Instance().GET(http.Url("/"), Into(again), 5);
    while (!again.called) {
        HttpClient::Instance().WaitForWork(5);
        Timeline::Main().AdvanceBy(Timeline::kFrame);
    }
    EXPECT_EQ(again.text, std::optional<std::string>("hello"));
}

TEST(KelWWW, ServersThatAreDownOrSilentGiveNoTextAndALoggedReason) {
    test::SilentListener silent;
    auto& www = KelWWW::Instance();
    Outcome down, slow, cancelled;
    LogCapture log;
    www.GET("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/me", Into(down), 5);
    // The listener does not answer, so this request can end only by its limit of 0.2. The query
    // carries a token for the log check at the end.
    www.GET("http://127.0.0.1:" + std::to_string(silent.Port()) + "/me?access_token=secret", Into(slow), 0.2);
    const auto dropped =
        www.GET("http://127.0.0.1:" + std::to_string(silent.Port()) + "/x", Into(cancelled), 0.2);
    // Cancelled before any poll, so its callback has had no chance to run. The handle is there
    // because the request was started.
    HttpClient::Instance().Cancel(*dropped);
    // Waits for the two that must report. The cancelled request had the same limit as the slow
    // one, so a timeout of its own would show up at about the same time.
    ASSERT_TRUE(PumpUntil([&] { return down.called && slow.called; }));
    EXPECT_FALSE(down.text.has_value());
    EXPECT_FALSE(slow.text.has_value());
    EXPECT_FALSE(cancelled.called);
    // One line each for the refused and the silent server; the cancelled request logs no failure.
    EXPECT_EQ(log.Count("Request failed"), 2);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(KelWWW, RealTimeCallsFollowTheirOwnClockNotTheGameClock) {
    auto& www = HttpClient::Instance();
    double now = 100.0;
    // The clock reads the local variable, so changing now is the only way real time moves in this
    // test.
    www.Timers().SetClock([&now] { return now; });
    std::vector<int> ran;
    // Due at 110 and, for the next one, at 102. They are added in the reverse of their due order,
    // so running them as added would fail.
    www.AfterRealTime(10.0, [&] { ran.push_back(10); });
    www.AfterRealTime(2.0, [&] { ran.push_back(2); });
    Timeline::Main().AdvanceBy(60.0);  // a minute of game time, no real time
    EXPECT_TRUE(ran.empty());
    now = 105.0;
    www.Poll();
    EXPECT_EQ(ran, std::vector<int>{2});
    // Exactly the due time of the first call, which must count as due. The call that already ran
    // must not run again.
    now = 110.0;
    www.Poll();
    EXPECT_EQ(ran, (std::vector<int>{2, 10}));
    EXPECT_TRUE(www.Timers().Empty());
}

TEST(KelWWW, PicturesAreCachedUnderTheirFileNameAndNeverOutsideTheCache) {
    LocalHttp http;
    int downloads = 0;
    http.Server().Get("/pic/pic.png", [&](const httplib::Request&, httplib::Response& response) {
        ++downloads;
        // The length is given because the data has a zero byte after the first four. Without it
        // the string would end there and the test would not show that binary data survives.
        response.set_content(std::string("\x89PNG\0data", 9), "image/png");
    });
    test::TempDir cache;
    auto& www = KelWWW::Instance();
    // Set before the first request, so that the pictures land in the temporary folder.
    www.persistentDataPath = cache.Path();
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };

    // The query is not part of the file name: this is stored as pic.png.
    www.PreloadTexture(http.Url("/pic/pic.png?size=2"), record);
    ASSERT_TRUE(PumpUntil([] { return HttpClient::Instance().InFlight() == 0; }));
    EXPECT_TRUE(results.empty()) << "true comes a frame after the file is written";
    Timeline::Main().AdvanceBy(Timeline::kFrame);
    EXPECT_EQ(results, std::vector<bool>{true});
    std::ifstream in(cache / "pic.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x89PNG\0data", 9));

    // The server has no handler for /other, so true can come only from the stored file. The
    // callback has run by the time the call returns, so no pump is needed.
    www.PreloadTexture(http.Url("/other/pic.png"), record);  // the same name is there already
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(downloads, 1);

    LogCapture log;
    // Three ways to get false: a picture the server does not have, the name "..", which would
    // point to the parent folder, and an empty name. With the two results from before, that makes
    // five.
    www.PreloadTexture(http.Url("/missing.png"), record);
    www.PreloadTexture(http.Url("/pic/.."), record);
    www.PreloadTexture(http.Url("/pic/"), record);
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 5; }));
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, false, false}));
    // Only pic.png is in the folder, so the failed requests left no empty or partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.Path()), {}), 1);
}

}  // namespace
}  // namespace pomerel
