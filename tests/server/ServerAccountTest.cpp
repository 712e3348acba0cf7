// Sign-in, user sync and stage upload against the real server, on both engines.
#include <gtest/gtest.h>
#include <httplib.h>

#include "ServerFixture.h"
#include "core/TimeText.h"
#include "device/KelMisc.h"

namespace pomerel::test {
namespace {

class ServerAccount : public ServerFixture {};

TEST_P(ServerAccount, TheIdentityProviderProvesWhoThePlayerIs) {
    const std::string token = client_->AccessToken("Zoë");
    ASSERT_FALSE(token.empty());
    auto me = client_->Http().Get("/me?fields=id,name,picture.type(square)",
                                  httplib::Headers{{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(me);
    ASSERT_EQ(me->status, 200);
    const auto profile = nlohmann::json::parse(me->body);
    EXPECT_EQ(profile["name"], "Zoë");
    EXPECT_EQ(profile["id"].get<std::string>().size(), 16u);
    EXPECT_TRUE(profile["picture"]["data"]["is_silhouette"].get<bool>());
    auto picture = client_->Http().Get(
        profile["picture"]["data"]["url"].get<std::string>().substr(server_->BaseUrl().size()).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);

    auto forged = client_->Http().Get("/me?access_token=" + token.substr(0, token.size() - 2) + "xx");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 401);
    auto refused = client_->Http().Post("/idp/login", httplib::Params{{"name", ""}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
}

TEST_P(ServerAccount, LoginStartsFromTheDeviceThenAddsOnlyDiffs) {
    const auto first = SignIn("Ann", {{"level", 30}, {"coin", 500}, {"coinDiff", 100}, {"actionHammer", 4}});
    EXPECT_EQ(first.packet["coin"], 500);  // a new account starts from the device's totals
    EXPECT_EQ(first.packet["level"], 30);
    EXPECT_EQ(first.packet["actionHammer"], 4);
    EXPECT_TRUE(first.packet["isStageDirty"].get<bool>());  // no record on the server yet
    EXPECT_FALSE(first.packet["isAdmin"].get<bool>());

    const auto second =
        SignIn("Ann", {{"level", 25}, {"coin", 9999}, {"coinDiff", -50}, {"actionHammerDiff", 2}});
    EXPECT_EQ(second.userId, first.userId);
    EXPECT_EQ(second.packet["coin"], 450);  // known account: the diff counts, the device total does not
    EXPECT_EQ(second.packet["level"], 30);  // the level never goes down at login
    EXPECT_EQ(second.packet["actionHammer"], 6);
    EXPECT_NE(SignIn("Ben").userId, first.userId);
}

TEST_P(ServerAccount, LoginRefusesClaimsTheTokenDoesNotProve) {
    const std::string token = client_->AccessToken("Cat");
    auto answer = client_->Call("/user/Login",
                                {{"accessToken", token}, {"requestID", "a1"}, {"fbID", "1000000000000001"}});
    EXPECT_EQ(StatusOf(answer), 3);
    answer = client_->Call("/user/Login", {{"accessToken", token + "x"}, {"requestID", "a2"}});
    EXPECT_EQ(StatusOf(answer), 3);
    answer = client_->Call("/user/Login", {{"requestID", "a3"}, {"fbID", "1000000000000001"}});
    EXPECT_EQ(StatusOf(answer), 2);
    // A token the server itself issued 61 days ago has expired.
    const std::string expired =
        CredentialsAt(server::UnixNow() - 61 * 24 * 3600).IssueAccess("Cat", 60 * 24 * 3600);
    answer = client_->Call("/user/Login", {{"accessToken", expired}, {"requestID", "a4"}});
    EXPECT_EQ(StatusOf(answer), 3);
    EXPECT_EQ(answer["result_packet"]["message"], "access token is invalid or expired");
}

TEST_P(ServerAccount, SyncAddsDiffsOncePerRequestId) {
    const auto player = SignIn("Dan", {{"coin", 1000}, {"boostBomb", 2}});
    auto answer = Sync(player, {{"coinDiff", 250}, {"boostBombDiff", -1}, {"chestUsed", 6}}, "sync-1");
    ASSERT_EQ(StatusOf(answer), 0) << answer.dump();
    EXPECT_EQ(answer["user_packet"]["coin"], 1250);
    EXPECT_EQ(answer["user_packet"]["boostBomb"], 1);
    EXPECT_EQ(answer["user_packet"]["chestUsed"], 6);

    // The same request again (a retry after a lost answer): the stored answer, nothing added.
    const auto again = Sync(player, {{"coinDiff", 250}, {"boostBombDiff", -1}, {"chestUsed", 6}}, "sync-1");
    EXPECT_EQ(again, answer);
    // The same id with another payload is refused and changes nothing.
    const auto other = Sync(player, {{"coinDiff", 9000}}, "sync-1");
    EXPECT_EQ(StatusOf(other), 5);
    EXPECT_EQ(Sync(player, {})["user_packet"]["coin"], 1250);

    // A retry after a fresh login (new session token) is still the same request.
    const auto relogged = SignIn("Dan");
    EXPECT_EQ(Sync(relogged, {{"coinDiff", 250}, {"boostBombDiff", -1}, {"chestUsed", 6}}, "sync-1"), answer);

    // Totals never go below zero; the chest count never goes back.
    answer = Sync(player, {{"coinDiff", -5000}, {"chestUsed", 2}});
    EXPECT_EQ(answer["user_packet"]["coin"], 0);
    EXPECT_EQ(answer["user_packet"]["chestUsed"], 6);
}

TEST_P(ServerAccount, SyncNeedsTheSessionOfTheSameAccount) {
    const auto eve = SignIn("Eve");
    const auto fay = SignIn("Fay");
    Player mixed = eve;
    mixed.userId = fay.userId;
    EXPECT_EQ(StatusOf(Sync(mixed, {{"coinDiff", 10}})), 3);
    mixed = eve;
    mixed.session += "A";
    EXPECT_EQ(StatusOf(Sync(mixed, {{"coinDiff", 10}})), 3);
    mixed.session = client_->AccessToken("Eve");  // an access token is not a session
    EXPECT_EQ(StatusOf(Sync(mixed, {{"coinDiff", 10}})), 3);
    EXPECT_EQ(Sync(eve, {})["user_packet"]["coin"], eve.packet["coin"]);
}

TEST_P(ServerAccount, StageUploadsMergeAndTheFingerprintsAgree) {
    const auto player = SignIn("Gus");
    auto upload = [&](const std::string& mode, const std::string& text, const std::string& id = "") {
        nlohmann::json fields = {{"sessionToken", player.session},
                                 {"userID", player.userId},
                                 {"requestID", id.empty() ? GameClient::NewRequestId() : id},
                                 {"stageSyncMode", mode}};
        if (!text.empty()) fields["stages"] = KelMisc::EncodeBase64(text);
        return client_->Call("/user/SyncStage", fields);
    };
    auto answer = upload("None", "");
    ASSERT_EQ(StatusOf(answer), 0) << answer.dump();
    EXPECT_TRUE(answer["stages"].is_null());  // nothing on the server yet

    // A full record of 2,001 levels (well past the HTTP library's own 8 KB form limit).
    std::vector<int> scores(2001, 0), stars(2001, 0), wins(2001, 0);
    scores[0] = 1520;
    stars[0] = 2;
    wins[0] = 3;
    const std::string device =
        nlohmann::json{{"scores", scores}, {"stars", stars}, {"winCount", wins}}.dump();
    answer = upload("All", device);
    ASSERT_EQ(StatusOf(answer), 0) << answer.dump();
    EXPECT_EQ(answer["stages"].dump(), device);
    EXPECT_FALSE(
        Sync(player, {{"stageMD5", KelMisc::Md5Sum(device)}})["user_packet"]["isStageDirty"].get<bool>());
    EXPECT_TRUE(
        Sync(player, {{"stageMD5", KelMisc::Md5Sum("{}")}})["user_packet"]["isStageDirty"].get<bool>());

    // Won levels: higher score and stars kept, win counts untouched.
    answer = upload("DirtyOnly", R"({"stages":[1,2],"scores":[1000,800],"stars":[3,1]})");
    ASSERT_EQ(StatusOf(answer), 0) << answer.dump();
    EXPECT_EQ(answer["stages"]["scores"][0], 1520);
    EXPECT_EQ(answer["stages"]["stars"][0], 3);
    EXPECT_EQ(answer["stages"]["scores"][1], 800);
    EXPECT_EQ(answer["stages"]["winCount"][0], 3);
    EXPECT_FALSE(answer["user_packet"]["isStageDirty"].get<bool>());

    // Refused uploads change nothing.
    EXPECT_EQ(StatusOf(upload("All", R"({"stars":[9]})")), 2);
    EXPECT_EQ(StatusOf(upload("Some", "")), 2);
    EXPECT_EQ(StatusOf(upload("All", "")), 2);
    EXPECT_EQ(StatusOf(upload("DirtyOnly", "not json")), 2);
    EXPECT_EQ(upload("None", "")["stages"]["stars"][0], 3);
}

TEST_P(ServerAccount, TheLevelFollowsTheWonLevelsOfAStageUpload) {
    const auto player = SignIn("Hal", {{"level", 5}});
    auto upload = [&](const std::string& mode, const std::string& text) {
        nlohmann::json fields = {{"sessionToken", player.session},
                                 {"userID", player.userId},
                                 {"requestID", GameClient::NewRequestId()},
                                 {"stageSyncMode", mode}};
        if (!text.empty()) fields["stages"] = KelMisc::EncodeBase64(text);
        const auto answer = client_->Call("/user/SyncStage", fields);
        EXPECT_EQ(StatusOf(answer), 0) << answer.dump();
        return answer["user_packet"]["level"].get<int64_t>();
    };
    // The game takes the answer's level as its own, so a win of level 100 must open level 101.
    EXPECT_EQ(upload("DirtyOnly", R"({"stages":[100],"scores":[4100],"stars":[2]})"), 101);
    EXPECT_EQ(Sync(player, {})["user_packet"]["level"], 101);  // stored, not only answered
    // A record that shows less never lowers it; one that shows more raises it.
    EXPECT_EQ(upload("All", R"({"scores":[900,0],"stars":[1,0],"winCount":[1,0]})"), 101);
    EXPECT_EQ(upload("None", ""), 101);
    std::vector<int> wins(150, 0);
    wins[149] = 1;
    EXPECT_EQ(upload("All",
                     nlohmann::json{
                         {"scores", std::vector<int>{}}, {"stars", std::vector<int>{}}, {"winCount", wins}}
                         .dump()),
              151);
    // The last level opens nothing past it.
    EXPECT_EQ(upload("DirtyOnly", R"({"stages":[2001],"scores":[10],"stars":[1]})"), 2001);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerAccount, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test
