// The other calls the game makes to its server: the editor's (administrators only), the play log,
// the push registration, remote configuration, and the social login's refusals.
#include <fstream>

#include "InterceptingProxy.h"
#include "SyncFixture.h"
#include "config/ConfigManager.h"
#include "foundation/Log.h"
#include "net/PlayLog.h"
#include "net/PushRegistration.h"
#include "net/RemoteConfigLoader.h"
#include "net/ServerEnvelope.h"

namespace pomerel::test {
namespace {

// Posts one form and pumps until its callback has run, which makes the call synchronous for the
// test. The separate flag is needed because the text also stays empty when a request fails; such a
// missing text reads as status -1.
ServerEnvelope::Answer Call(const std::string& path, const ServerEnvelope::Params& params) {
    std::optional<std::string> text;
    bool done = false;
    KelWWW::Instance().POST(
        SyncManager::Instance().client.serverUrl + path, ServerEnvelope::Form(params),
        [&](const auto& t) {
            text = t;
            done = true;
        },
        10);
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    return ServerEnvelope::Read(text);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(SyncTest, EditorCallsNeedAnAdministrator) {
    auto& sync = Sync_();
    ASSERT_TRUE(Login());
    EXPECT_FALSE(sync.IsAdmin());
    std::string level = ReadFile(std::string(POMEREL_RESOURCES) + "/Levels/level_1.txt");
    while (!level.empty() && (level.back() == '\n' || level.back() == '\r')) level.pop_back();
    // The search text is exactly 7 characters long and must occur in the bundled level: replace
    // throws std::out_of_range when find returns npos.
    level.replace(level.find("\"id\":1,"), 7, "\"id\":42,");
    ServerEnvelope::Params save;
    save["sessionToken"] = sync.SessionToken();
    save["levelData"] = KelMisc::EncodeBase64(level);
    save["appVersion"] = sync.client.appVersion;
    // The same form is sent again after the grant, with the token taken before it, so the
    // account's rights are the difference between refusal and success.
    const auto refused = Call("/Editor/save_stage", save);
    EXPECT_EQ(refused.status, 4);
    EXPECT_EQ(refused.message, "administrators only");

    ASSERT_EQ(server->Admin({"grant", std::to_string(sync.userPacket->userID)}), 0);
    // The client's own view of its rights comes with the user packet, so IsAdmin turns true after
    // this sync.
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(sync.IsAdmin());
    EXPECT_TRUE(Call("/Editor/save_stage", save).ok);

    ServerEnvelope::Params load;
    load["level"] = 42;
    load["appVersion"] = sync.client.appVersion;
    load["sessionToken"] = sync.SessionToken();
    const auto loaded = Call("/Editor/load_stage", load);
    ASSERT_TRUE(loaded.ok);
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(loaded.body["level_data"], nlohmann::json::parse(level));
    ServerEnvelope::Params list;
    list["appVersion"] = sync.client.appVersion;
    list["sessionToken"] = sync.SessionToken();
    const auto listed = Call("/Editor/load_level_list", list);
    ASSERT_TRUE(listed.ok);
    ASSERT_EQ(listed.body["level_data"].size(), 1u);
    EXPECT_EQ(listed.body["level_data"][0]["id"], 42);

    // Level 43 was not saved, and an unknown level has a status of its own, 6, apart from the 4
    // for missing rights.
    load["level"] = 43;
    EXPECT_EQ(Call("/Editor/load_stage", load).status, 6);
}

TEST_P(SyncTest, PlayLogsAndPushRegistrationsReachTheServer) {
    // The proxy stands between game and server and records the requests, so the test can check
    // what was really sent as well as what came back.
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    PlayLogRecord record;
    record.stage = 3;
    record.score = 12000;
    record.isWin = true;
    record.winCount = 2;
    record.abGroup = "Default";
    SendPlayLog(record);
    std::optional<bool> registered;
    // Without a push id the callback stays silent too. The count of two requests below confirms
    // that this call added none.
    RegisterPushToken("", "token", [&](bool ok) { registered = ok; });
    EXPECT_FALSE(registered.has_value()) << "no push id: nothing is sent";
    RegisterPushToken("push-device-1", "", [&](bool ok) { registered = ok; });
    // The play log has no callback, so an empty flight count is the sign that it has gone through;
    // the registration reports by itself.
    ASSERT_TRUE(PumpUntil([&] { return registered.has_value() && HttpClient::Instance().InFlight() == 0; }));
    EXPECT_TRUE(*registered);
    // The two went side by side: find each by its path.
    const auto sent = proxy.Requests();
    ASSERT_EQ(sent.size(), 2u);
    // If the registration came first, logFirst is false and the play log is taken from index 1.
    const bool logFirst = sent[0].path == "/Analytics/play_log";
    const auto& playLog = sent[logFirst ? 0 : 1];
    const auto& push = sent[logFirst ? 1 : 0];
    EXPECT_EQ(playLog.path, "/Analytics/play_log");
    // ordered_json keeps the sent order; plain json would sort the keys and make the check of the
    // first key meaningless.
    const auto log = nlohmann::ordered_json::parse(playLog.params);
    EXPECT_EQ(log.size(), 18u);
    EXPECT_EQ(log.begin().key(), "bundleID");
    // The flag travels as the number 1, not as a JSON true.
    EXPECT_EQ(log["isWin"], 1);
    EXPECT_EQ(log["AbGroup"], "Default");
    EXPECT_EQ(push.path, "/user/register_remote_notification_token");
    EXPECT_EQ(nlohmann::json::parse(push.params)["pushwire_id"], "push-device-1");
}

TEST_P(SyncTest, RemoteValuesComeFromTheServerAndServeOfflineStartsFromTheCache) {
    {
        // The inner block closes the stream, which flushes the document to disk before the server
        // is asked for it.
        std::ofstream document(database->DataDir() / "remote-config.json", std::ios::trunc);
        document << R"({"ADS_PLAY_COUNT_LIMIT":5,"AB_GROUP":"B","STAGE_MOVES":{"3":12}})";
    }
    LogCapture log;
    bool done = false;
    RemoteConfigLoader::Instance().Start(server->BaseUrl(), [&] { done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
    auto& config = ConfigManager::Instance();
    // The three keys in the document replace the built-in values, the nested stage table included.
    EXPECT_EQ(config.ADS_PLAY_COUNT_LIMIT, 5);
    EXPECT_EQ(config.AB_GROUP, "B");
    EXPECT_EQ(config.STAGE_MOVES.at("3"), 12);
    EXPECT_EQ(config.ADS_MAIN_COUNT_LIMIT, 1) << "a key the document leaves out keeps its default";

    // The next launch has no network: the values activated last time serve.
    SingletonRegistry::ResetAllForTests();
    HttpClient::Instance().SetReachable(false);
    // Cleared so that the check below proves the second start called back by itself, before Start
    // returned and without pumping.
    done = false;
    RemoteConfigLoader::Instance().Start(server->BaseUrl(), [&] { done = true; });
    EXPECT_TRUE(done) << "no network: the answer is immediate";
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    // The reset dropped the services but left the device's settings file in place, so "B" is still
    // there to be found.
    EXPECT_EQ(ConfigManager::Instance().AB_GROUP, "B");

    // A first launch without network keeps the built-in values.
    NewDevice("Alice");
    HttpClient::Instance().SetReachable(false);
    RemoteConfigLoader::Instance().Start(server->BaseUrl());
    EXPECT_EQ(ConfigManager::Instance().AB_GROUP, "Default");
    EXPECT_TRUE(ConfigManager::Instance().SHOP_LIST.empty());
}

TEST_P(SyncTest, ASocialLoginThatFailsIsLoggedAndOneThatIsCancelledIsNot) {
    LogCapture log;
    social->SetPlayerName(std::string(80, 'x'));  // the identity provider refuses names this long
    EXPECT_FALSE(Login());
    // The failure is logged once, not once per layer it passes through.
    EXPECT_EQ(log.Count("Facebook login failed"), 1);
    EXPECT_FALSE(social->IsLoggedIn());
    // Cleared so that the check after the second login sees that login's lines alone.
    log.Clear();
    social->SetPlayerName("");  // the player backs out
    // Backing out gives the caller the same false as a refusal; the two differ in the log.
    EXPECT_FALSE(Login());
    EXPECT_FALSE(log.Contains("Facebook login failed"));
}

}  // namespace
}  // namespace pomerel::test
