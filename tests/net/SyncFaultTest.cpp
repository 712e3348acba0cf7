// Servers that are down, silent or lose their answers; a profile that comes late.  The client
// reports false, keeps its diffs, and never has a change applied twice.
#include "InterceptingProxy.h"
#include "LoopbackListener.h"
#include "SyncFixture.h"
#include "foundation/Log.h"
#include "net/ServerEnvelope.h"

namespace pomerel::test {
namespace {

// Returns the parsed fields of the requests sent to one path, in the order the proxy saw them, so
// index 0 is the first attempt and index 1 its repeat.
std::vector<nlohmann::json> SentTo(InterceptingProxy& proxy, const std::string& path) {
    std::vector<nlohmann::json> found;
    for (const auto& sent : proxy.Requests()) {
        if (sent.path == path) found.push_back(nlohmann::json::parse(sent.params));
    }
    return found;
}

// A request kept from the last run whose fields are damaged would be parsed again when it is sent:
// it is dropped at start instead.
TEST(SyncPending, AKeptRequestWhoseFieldsDoNotReadIsDropped) {
    // Well-formed JSON nested 200,000 levels deep: inside an object, as in the last case below,
    // its depth is what disqualifies it.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& params : {std::string("{broken"), std::string("[1,2]"), "{\"a\":" + deep + "}"}) {
        SingletonRegistry::ResetAllForTests();
        auto& store = SettingsStore::Current();
        // The fields are kept as text inside the outer JSON, so the outer record parses in each
        // case and the damage shows when the inner text is read.
        nlohmann::json kept = {{"endpoint", "/user/SyncUser"}, {"params", params}};
        store.SetString(SyncManager::kPendingKey, kept.dump());
        // Record and active flag are written before the first use of SyncManager after the reset,
        // as a previous run would have left them.
        store.SetInt(SyncManager::kPendingActiveKey, 1);
        LogCapture log;
        EXPECT_FALSE(SyncManager::Instance().HasPendingRequest()) << params.substr(0, 20);
        EXPECT_EQ(log.Count("is unreadable; it is dropped"), 1);
    }
}

TEST_P(SyncTest, ServersThatAreDownOrSilentReportFalseAndKeepTheDiffs) {
    auto& sync = Sync_();
    LogCapture log;
    Data().SetCoin(260);  // +60
    // Nobody listens on this port, so the connection is refused at once and no timeout has to
    // pass.
    PointAt("http://127.0.0.1:" + std::to_string(ClosedPort()));
    EXPECT_FALSE(Login());
    EXPECT_FALSE(sync.IsLoggedIn());
    // A failed login leaves the 60 coins in the diff, ready for the next attempt.
    EXPECT_EQ(Data().CoinDiff(), 60);

    PointAt(server->BaseUrl());
    ASSERT_TRUE(Login()) << "the unanswered login goes again and counts once";
    EXPECT_EQ(Data().Coin(), 260);

    SilentListener silent;
    // The silent listener accepts the connection, so nothing but the timeout ends the request; 0.3
    // seconds keeps the test short.
    sync.requestTimeout = 0.3;
    Data().SetCoin(290);
    PointAt("http://127.0.0.1:" + std::to_string(silent.Port()));
    EXPECT_FALSE(Sync());
    // The in-progress flag has to fall after a failure as well as after a success.
    EXPECT_FALSE(sync.isInProgress);
    EXPECT_EQ(Data().Coin(), 290);
    // The diff is counted from the 260 coins the server confirmed: 290 - 260 = 30.
    EXPECT_EQ(Data().CoinDiff(), 30);
    EXPECT_TRUE(sync.HasPendingRequest());

    PointAt(server->BaseUrl());
    ASSERT_TRUE(Sync());
    EXPECT_EQ(sync.userPacket->coin, 290);
    EXPECT_EQ(Data().CoinDiff(), 0);
    EXPECT_FALSE(sync.HasPendingRequest());
    EXPECT_TRUE(log.Contains("Request failed")) << "the failures are logged";
    const std::string accessToken = social->CurrentAccessToken()->token;
    // The failures above were logged with their details; neither the session token nor the social
    // access token may appear in those lines.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find(sync.SessionToken()), std::string::npos) << "a token in the log: " << line;
        EXPECT_EQ(line.find(accessToken), std::string::npos) << "a token in the log: " << line;
    }
}

TEST_P(SyncTest, ASyncWhoseAnswerWasLostIsSentAgainUnchangedAndCountsOnce) {
    auto& sync = Sync_();
    ASSERT_TRUE(Login());
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    proxy.DropAnswers(true);
    Data().SetCoin(300);  // +100: the server applies it, the answer never arrives
    EXPECT_FALSE(Sync());
    // The client cannot tell a lost answer from a lost request, so the 100 coins stay in the diff
    // although the server has already counted them.
    EXPECT_EQ(Data().CoinDiff(), 100);
    // The local diff is now 120, but the repeat must still carry 100: the server knows its id with
    // that payload. The 20 go in a request of their own.
    Data().SetCoin(320);  // +20 more meanwhile

    proxy.DropAnswers(false);
    ASSERT_TRUE(Sync());
    const auto syncs = SentTo(proxy, "/user/SyncUser");
    ASSERT_EQ(syncs.size(), 3u) << "the lost sync again, then the change made since";
    // The session token is left out of the comparison because it belongs to the login, not to the
    // change being sent.
    auto withoutSession = [](nlohmann::json params) {
        params.erase("sessionToken");
        return params;
    };
    EXPECT_EQ(withoutSession(syncs[1]), withoutSession(syncs[0]));
    EXPECT_EQ(syncs[2]["coinDiff"], 20);
    // The new change needs a new id; under the old one the server would see a replay with a
    // different payload.
    EXPECT_NE(syncs[2]["requestID"], syncs[0]["requestID"]);
    // 200 at the start + 100 + 20 = 320. Counting the repeated request twice would give 420.
    EXPECT_EQ(sync.userPacket->coin, 320);
    EXPECT_EQ(Data().Coin(), 320);
    EXPECT_EQ(Data().CoinDiff(), 0);
}

TEST_P(SyncTest, AnUnansweredSyncOutlivesARestartOfTheGame) {
    ASSERT_TRUE(Login());
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    proxy.DropAnswers(true);
    Data().SetCoin(250);
    EXPECT_FALSE(Sync());

    // The game is closed and opened again: same settings file, fresh services.  The social login
    // remembers the player and the game logs in at start.
    SocialLogin::Install(nullptr);
    // The reset drops the services but not the installed settings store, which is where the
    // unanswered request survives.
    SingletonRegistry::ResetAllForTests();
    social = std::make_shared<DevSocialLogin>(server->BaseUrl(), "Alice");
    SocialLogin::Install(social);
    EXPECT_TRUE(Sync_().HasPendingRequest());
    PointAt(server->BaseUrl());
    ASSERT_TRUE(Login());
    EXPECT_TRUE(social->IsLoggedIn());
    ASSERT_TRUE(Sync());
    // 200 + 50 = 250; a second count of the kept sync would show as 300.
    EXPECT_EQ(Sync_().userPacket->coin, 250);
    EXPECT_EQ(Data().Coin(), 250);
    EXPECT_EQ(Data().CoinDiff(), 0);
    EXPECT_FALSE(Sync_().HasPendingRequest());
}

TEST_P(SyncTest, ALoginWhoseAnswerWasLostIsNotCountedTwice) {
    ASSERT_TRUE(Login());
    NewDevice("Alice");  // a second device with 50 coins of its own to bring
    // The account already exists with 200 coins from the first device, so this login has to add
    // the second device's 50 to it.
    Data().SetCoin(250);
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    proxy.DropAnswers(true);
    EXPECT_FALSE(Login());
    proxy.DropAnswers(false);
    ASSERT_TRUE(Login());
    const auto logins = SentTo(proxy, "/user/Login");
    ASSERT_EQ(logins.size(), 2u);
    // The shared id is how the server recognizes the second login as the first one again, so the
    // 50 coins are added once.
    EXPECT_EQ(logins[0]["requestID"], logins[1]["requestID"]);
    EXPECT_EQ(Data().Coin(), 250);
    ASSERT_TRUE(Sync());
    // A sync after the login confirms the total from the server's side, not just from the local
    // copy.
    EXPECT_EQ(Sync_().userPacket->coin, 250);
}

TEST_P(SyncTest, ASyncWhoseSessionHasEndedLogsInAgainAndGoesOnce) {
    ASSERT_TRUE(Login());
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    proxy.EndNextSession();
    Data().SetCoin(340);
    ASSERT_TRUE(Sync());
    const auto sent = proxy.Requests();
    // One call to Sync produces three requests: the sync that meets the ended session, a login,
    // and the same sync again.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].path, "/user/SyncUser");
    EXPECT_EQ(sent[1].path, "/user/Login");
    EXPECT_EQ(sent[2].path, "/user/SyncUser");
    const auto first = nlohmann::json::parse(sent[0].params), again = nlohmann::json::parse(sent[2].params);
    // The id stays the same across the login, so the sync counts once even if its first sending
    // had been applied.
    EXPECT_EQ(first["requestID"], again["requestID"]);
    // The pending sync carries the 140 coins. If the login carried them as well, 200 would grow to
    // 480 instead of 340.
    EXPECT_EQ(nlohmann::json::parse(sent[1].params)["coinDiff"], 0)
        << "the login leaves the sync's diffs to it";
    EXPECT_EQ(Sync_().userPacket->coin, 340);
    EXPECT_EQ(Data().Coin(), 340);
    EXPECT_EQ(Data().CoinDiff(), 0);
}

// Holds the profile answer until the test lets it through: a social network that answers late.
class LateProfile : public SocialLogin {
public:
    explicit LateProfile(std::shared_ptr<SocialLogin> inner) : inner_(std::move(inner)) {}
    void Init(std::function<void()> done) override { inner_->Init(std::move(done)); }
    bool IsInitialized() const override { return inner_->IsInitialized(); }
    bool IsLoggedIn() const override { return inner_->IsLoggedIn(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) override {
        inner_->LogInWithReadPermissions(permissions, std::move(callback));
    }
    void LogOut() override { inner_->LogOut(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return inner_->CurrentAccessToken(); }
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> callback) override {
        // The query and callback are copied because they are used after this call has returned.
        held_ = [this, query, callback] { inner_->GraphGet(query, callback); };
    }
    // The slot is emptied before the query runs, so Holding is already false by then and a new
    // query made meanwhile is kept. Call it while Holding is true: an empty function throws
    // std::bad_function_call.
    void Release() { std::exchange(held_, nullptr)(); }
    bool Holding() const { return static_cast<bool>(held_); }

private:
    std::shared_ptr<SocialLogin> inner_;
    std::function<void()> held_;
};

TEST_P(SyncTest, TheProfileWaitEndsInRealTimeAndALateProfileStillLogsIn) {
    auto late = std::make_shared<LateProfile>(social);
    SocialLogin::Install(late);
    double now = 0;
    // The network timers read this variable instead of the real clock, so the test decides when
    // the wait is over without spending the time.
    HttpClient::Instance().Timers().SetClock([&now] { return now; });

    std::vector<bool> reports;
    Sync_().Login([&](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return late->Holding(); }));
    Timeline::Main().AdvanceBy(60.0);  // game time does not count
    HttpClient::Instance().Poll();
    EXPECT_TRUE(reports.empty());
    // Reaching the limit exactly is enough to end the wait; the next Poll then reports the
    // failure.
    now = SyncManager::kProfileWait;
    HttpClient::Instance().Poll();
    EXPECT_EQ(reports, std::vector<bool>{false});

    int dataChanged = 0;
    auto subscription = SyncManager::OnUserDataChanged.Subscribe([&] { ++dataChanged; });
    late->Release();
    // The login's callback is used up, so the data event is what tells that the late login has
    // gone through.
    ASSERT_TRUE(PumpUntil([&] { return dataChanged > 0 && HttpClient::Instance().InFlight() == 0; }));
    EXPECT_EQ(reports, std::vector<bool>{false}) << "the callback has already been told";
    EXPECT_TRUE(Sync_().IsLoggedIn());
}

TEST_P(SyncTest, BadRequestsGetAFailureWithAMessageAndChangeNothing) {
    auto& sync = Sync_();
    // Set before the login, so the account holds 400 coins and a bad request that got through
    // would move that number.
    Data().SetCoin(400);
    ASSERT_TRUE(Login());
    // Builds a valid sync that changes nothing, so that each case below is refused for the one
    // thing it spoils.
    auto base = [&](const std::string& requestId) {
        ServerEnvelope::Params params;
        params["userID"] = sync.userPacket->userID;
        params["chestUsed"] = 0;
        params["coinDiff"] = 0;
        params["stageMD5"] = Data().GetStageMD5();
        params["requestID"] = requestId;
        params["sessionToken"] = sync.SessionToken();
        return params;
    };
    auto call = [](const WWWForm& form) {
        std::optional<std::string> text;
        bool done = false;
        KelWWW::Instance().POST(
            Sync_().client.serverUrl + "/user/SyncUser", form,
            [&](const auto& t) {
                text = t;
                done = true;
            },
            5);
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        return ServerEnvelope::Read(text);
    };
    // Puts the text into the form as it is, bypassing the JSON and Base64 steps of ServerEnvelope.
    auto raw = [](const std::string& value) {
        WWWForm form;
        form.AddField("params", value);
        return form;
    };
    // A null value removes the field, another value replaces it. The fresh id keeps these cases
    // from being taken for replays.
    auto withField = [&](const char* key, nlohmann::ordered_json value) {
        auto params = base(NewRequestId());
        if (value.is_null()) {
            params.erase(key);
        } else {
            params[key] = value;
        }
        return ServerEnvelope::Form(params);
    };
    // The same id first with one payload, then with another.
    const std::string replayed = NewRequestId();
    ASSERT_TRUE(call(ServerEnvelope::Form(base(replayed))).ok);
    ASSERT_TRUE(call(ServerEnvelope::Form(base(replayed))).ok)
        << "the same request again gets its answer again";
    // Same id, different payload: the server must neither hand out the stored answer nor add the
    // 1000 coins.
    auto changed = base(replayed);
    changed["coinDiff"] = 1000;

    struct Case {
        const char* what;
        WWWForm form;
        int status;
    };
    // The statuses form groups: 1 for a payload that cannot be read, 2 for a missing or mistyped
    // field, 3 for a session that does not fit, 5 for an id reused with other content.
    const std::vector<Case> cases = {
        {"not Base64", raw("***"), 1},
        {"not JSON", raw(KelMisc::EncodeBase64("coins please")), 1},
        {"not an object", raw(KelMisc::EncodeBase64("[1,2,3]")), 1},
        {"a text for a number", withField("coinDiff", "1000"), 2},
        {"no request id", withField("requestID", nullptr), 2},
        {"a forged session", withField("sessionToken", "pa1.forged.session"), 3},
        {"another account", withField("userID", sync.userPacket->userID + 1), 3},
        {"a replayed id", ServerEnvelope::Form(changed), 5},
    };
    for (const auto& c : cases) {
        const auto answer = call(c.form);
        EXPECT_FALSE(answer.ok) << c.what;
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_FALSE(answer.message.empty()) << c.what;
    }
    ASSERT_TRUE(Sync());
    // Had either request for 1000 coins been applied, this would read 1400.
    EXPECT_EQ(sync.userPacket->coin, 400);
    EXPECT_EQ(Data().Coin(), 400);
}

}  // namespace
}  // namespace pomerel::test
