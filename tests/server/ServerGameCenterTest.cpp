// The game services of signed-in players on the real server: leaderboard scores and achievements
// kept per account, only ever rising, and refused without the player's own session.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace pomerel::test {
namespace {

// The bad-score cases below reuse this id, so each of them is wrong only in the field it names.
constexpr const char* kBoard = "LclDANKdCdTWLpLL";

class ServerGameCenter : public ServerFixture {
protected:
    // The session and user id are written last and replace any given in the fields. To send wrong
    // ones, a test alters a copy of the Player.
    nlohmann::json Call(const Player& player, const std::string& call,
                        nlohmann::json fields = nlohmann::json::object()) {
        fields["sessionToken"] = player.session;
        fields["userID"] = player.userId;
        return client_->Call("/GameCenter/" + call, fields);
    }
    nlohmann::json Score(const Player& player, int64_t score) {
        return Call(player, "report_score", {{"leaderboardID", kBoard}, {"score", score}});
    }
    // Expects the load to succeed, so a load that should be refused has to go through Call
    // instead.
    nlohmann::json Board(const Player& player) {
        const auto answer = Call(player, "load_leaderboard", {{"leaderboardID", kBoard}});
        EXPECT_EQ(StatusOf(answer), 0) << answer.dump();
        return answer["leaderboard"];
    }
};

TEST_P(ServerGameCenter, ScoresRankThePlayersAndNeverFall) {
    const auto ivy = SignIn("Ivy"), jo = SignIn("Jo"), kai = SignIn("Kai");
    EXPECT_TRUE(Board(ivy)["top"].empty());
    EXPECT_TRUE(Board(ivy)["me"].is_null());

    // The order matters: Ivy reaches 41 before Kai, which decides their places in the list, and
    // Jo's 80 comes after the 120 it must not replace.
    ASSERT_EQ(StatusOf(Score(ivy, 41)), 0);
    ASSERT_EQ(StatusOf(Score(jo, 120)), 0);
    ASSERT_EQ(StatusOf(Score(kai, 41)), 0);
    ASSERT_EQ(StatusOf(Score(jo, 80)), 0);  // a lower report changes nothing

    // Loaded as Kai, one of the two tied players, so "me" and isMe are tested on a shared rank:
    // 120, 41 and 41 rank as 1, 2 and 2.
    const auto board = Board(kai);
    ASSERT_EQ(board["top"].size(), 3u);
    EXPECT_EQ(board["top"][0]["name"], "Jo");
    EXPECT_EQ(board["top"][0]["score"], 120);
    EXPECT_EQ(board["top"][0]["rank"], 1);
    // Equal scores share a rank; the earlier one is listed first.
    EXPECT_EQ(board["top"][1]["name"], "Ivy");
    EXPECT_EQ(board["top"][1]["rank"], 2);
    EXPECT_EQ(board["top"][2]["rank"], 2);
    EXPECT_TRUE(board["top"][2]["isMe"].get<bool>());
    EXPECT_EQ(board["me"]["name"], "Kai");
    EXPECT_EQ(board["me"]["rank"], 2);
}

TEST_P(ServerGameCenter, AchievementsAreTheAccountsOwnAndStayComplete) {
    const auto ivy = SignIn("Ivy"), jo = SignIn("Jo");
    ASSERT_EQ(StatusOf(Call(ivy, "report_achievements",
                            {{"achievements",
                              {{{"id", "LclXslHEzyL0c8nh"}, {"progress", 100}},
                               {{"id", "LclrUV0eabWpH3ak"}, {"progress", 40}}}}})),
              0);
    // Lower progress for one achievement and no mention of the other: the 100 must not fall to 10,
    // and the one left out must keep its 40.
    ASSERT_EQ(StatusOf(Call(ivy, "report_achievements",
                            {{"achievements", {{{"id", "LclXslHEzyL0c8nh"}, {"progress", 10}}}}})),
              0);
    const auto mine = Call(ivy, "load_achievements");
    ASSERT_EQ(StatusOf(mine), 0) << mine.dump();
    ASSERT_EQ(mine["achievements"].size(), 2u);
    // Looked up by id, so the test does not depend on the order in which the server lists them.
    std::map<std::string, int> progress;
    for (const auto& a : mine["achievements"])
        progress[a["id"].get<std::string>()] = a["progress"].get<int>();
    EXPECT_EQ(progress["LclXslHEzyL0c8nh"], 100);
    EXPECT_EQ(progress["LclrUV0eabWpH3ak"], 40);
    EXPECT_TRUE(Call(jo, "load_achievements")["achievements"].empty());
}

TEST_P(ServerGameCenter, CallsWithoutThePlayersSessionOrWithBadFieldsChangeNothing) {
    const auto ivy = SignIn("Ivy"), jo = SignIn("Jo");
    ASSERT_EQ(StatusOf(Score(ivy, 10)), 0);
    auto forged = ivy;
    // Keeps the length and changes only the last two characters, so the session still looks like
    // one but no longer matches what was issued.
    forged.session = ivy.session.substr(0, ivy.session.size() - 2) + "xx";
    auto otherAccount = ivy;
    // Ivy's genuine session with Jo's user id: a session must open no account but its own.
    otherAccount.userId = jo.userId;
    // Signed with the server's own key under a clock set far back, so only the age of this session
    // is wrong.
    const auto expired = CredentialsAt(1'000'000);
    int64_t expiresAt = 0;
    auto stale = ivy;
    stale.session = expired.IssueSession(ivy.userId, expiresAt);
    // The bodies are valid, so status 3 can only come from the session.
    for (const auto* player : {&forged, &otherAccount, &stale}) {
        EXPECT_EQ(StatusOf(Score(*player, 99)), 3);
        EXPECT_EQ(StatusOf(Call(*player, "load_leaderboard", {{"leaderboardID", kBoard}})), 3);
        EXPECT_EQ(StatusOf(Call(*player, "load_achievements")), 3);
        EXPECT_EQ(StatusOf(Call(*player, "report_achievements",
                                {{"achievements", {{{"id", "LclXslHEzyL0c8nh"}, {"progress", 100}}}}})),
                  3);
    }
    // Sent past the helper, with neither session nor user id. Missing fields are a bad request,
    // status 2, not a refused session.
    EXPECT_EQ(StatusOf(client_->Call("/GameCenter/report_score", {{"leaderboardID", kBoard}, {"score", 5}})),
              2);

    nlohmann::json tooMany = nlohmann::json::array();
    // Each entry is valid and has its own id, so only the length of the list can be the reason for
    // refusal.
    for (int i = 0; i < 65; ++i) tooMany.push_back({{"id", "a" + std::to_string(i)}, {"progress", 100}});
    // The session is good in these cases. Most use 99, above Ivy's 10, so a report taken by
    // mistake would show on the board at the end.
    const std::vector<std::pair<std::string, nlohmann::json>> scores = {
        {"no score", {{"leaderboardID", kBoard}}},
        {"a negative score", {{"leaderboardID", kBoard}, {"score", -1}}},
        {"a fraction", {{"leaderboardID", kBoard}, {"score", 10.5}}},
        {"a text", {{"leaderboardID", kBoard}, {"score", "99"}}},
        {"null", {{"leaderboardID", kBoard}, {"score", nullptr}}},
        {"no leaderboard", {{"score", 99}}},
        {"a leaderboard id with a slash", {{"leaderboardID", "a/b"}, {"score", 99}}},
    };
    for (const auto& [what, fields] : scores)
        EXPECT_EQ(StatusOf(Call(ivy, "report_score", fields)), 2) << what;
    const std::vector<std::pair<std::string, nlohmann::json>> achievements = {
        {"no list", nlohmann::json::object()},
        {"an empty list", {{"achievements", nlohmann::json::array()}}},
        {"65 achievements", {{"achievements", tooMany}}},
        {"not an object", {{"achievements", {1}}}},
        {"progress over 100", {{"achievements", {{{"id", "x"}, {"progress", 101}}}}}},
        {"no id", {{"achievements", {{{"progress", 100}}}}}},
        {"an id too long", {{"achievements", {{{"id", std::string(65, 'a')}, {"progress", 100}}}}}},
    };
    for (const auto& [what, fields] : achievements)
        EXPECT_EQ(StatusOf(Call(ivy, "report_achievements", fields)), 2) << what;

    // One entry with 10 proves two things: no refused score raised Ivy's, and the call that paired
    // her session with Jo's id put no second player on the board.
    const auto board = Board(ivy);
    ASSERT_EQ(board["top"].size(), 1u);
    EXPECT_EQ(board["top"][0]["score"], 10);
    EXPECT_TRUE(Call(ivy, "load_achievements")["achievements"].empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerGameCenter, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test
