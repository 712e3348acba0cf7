// The editor's calls (administrators only), the reports sent without a session, and the remote
// configuration document.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ServerFixture.h"
#include "device/KelMisc.h"

namespace pomerel::test {
namespace {

// Exercises the /Editor/ calls, the reports sent without a session and GET /config/remote against
// a real server process, on each database engine. SignIn supplies a player, Editor() adds that
// player's session to the fields, and the tests judge the status in the answer. Rights are granted
// outside HTTP: server_->Admin runs the server binary as a second process on the same database, so
// a grant has to come before the editor calls that need it.
class ServerEditor : public ServerFixture {
protected:
    // A file that cannot be opened gives an empty string, not an error, so a caller has to check
    // for that or let the JSON parse fail.
    static std::string ShippedLevel(int number) {
        std::ifstream in(std::string(POMEREL_RESOURCES) + "/Levels/level_" + std::to_string(number) + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    nlohmann::json Editor(const Player& player, const std::string& call,
                          nlohmann::json fields = nlohmann::json::object()) {
        fields["sessionToken"] = player.session;
        fields["appVersion"] = "1.0.0";
        return client_->Call("/Editor/" + call, fields);
    }
};

TEST_P(ServerEditor, OnlyAdministratorsUseTheEditor) {
    const auto player = SignIn("Jo");
    const std::string level = ShippedLevel(1);
    ASSERT_FALSE(level.empty());
    const nlohmann::json save = {{"levelData", KelMisc::EncodeBase64(level)}};
    // Jo's session is valid, so 4 means missing rights; a call without a session gets 2 instead.
    EXPECT_EQ(StatusOf(Editor(player, "load_level_list")), 4);
    EXPECT_EQ(StatusOf(Editor(player, "load_stage", {{"level", 1}})), 4);
    EXPECT_EQ(Editor(player, "save_stage", save)["result_packet"]["message"], "administrators only");
    EXPECT_EQ(StatusOf(client_->Call("/Editor/load_level_list", {{"appVersion", "1"}})),
              2);  // no session at all

    // The exit code is 1 for a number that no account has and 2 for a word that is not a number.
    EXPECT_EQ(server_->Admin({"grant", "999999"}), 1);
    EXPECT_EQ(server_->Admin({"grant", "not-a-number"}), 2);
    ASSERT_EQ(server_->Admin({"grant", std::to_string(player.userId)}), 0);
    // The new sign-in shows the flag, but the calls below keep the session issued before the
    // grant, so the right must reach sessions already handed out.
    EXPECT_TRUE(SignIn("Jo").packet["isAdmin"].get<bool>());

    ASSERT_EQ(StatusOf(Editor(player, "save_stage", save)), 0);
    const auto loaded = Editor(player, "load_stage", {{"level", 1}});
    ASSERT_EQ(StatusOf(loaded), 0);
    // The level goes in as Base64 text and comes back as JSON, so parsed values are compared and
    // spacing does not matter.
    EXPECT_EQ(loaded["level_data"], nlohmann::json::parse(level));
    EXPECT_EQ(StatusOf(Editor(player, "load_stage", {{"level", 2}})), 6);
    EXPECT_EQ(StatusOf(Editor(player, "load_stage", {{"level", 0}})), 2);
    const auto list = Editor(player, "load_level_list");
    ASSERT_EQ(StatusOf(list), 0);
    ASSERT_EQ(list["level_data"].size(), 1u);
    EXPECT_EQ(list["level_data"][0]["id"], 1);
    EXPECT_EQ(list["level_data"][0]["missions"], nlohmann::json::parse(level)["missions"]);

    // Refused levels keep what was stored, and say why.
    const std::string bad[] = {"[1]", R"({"move":20})", R"({"id":2002})", R"({"id":3,"missions":[1]})",
                               "not json"};
    // Each text is properly encoded, so the refusal is about its content: an array, no id, an id
    // of 2002, a number as mission, or no JSON.
    for (const auto& text : bad) {
        const auto answer = Editor(player, "save_stage", {{"levelData", KelMisc::EncodeBase64(text)}});
        EXPECT_EQ(StatusOf(answer), 2) << text;
        EXPECT_FALSE(answer["result_packet"]["message"].get<std::string>().empty());
    }
    EXPECT_EQ(StatusOf(Editor(player, "save_stage", {{"levelData", "%%"}})), 2);
    // Still level 1 alone: the refused text with id 3 would have made a second entry.
    EXPECT_EQ(Editor(player, "load_level_list")["level_data"].size(), 1u);

    ASSERT_EQ(server_->Admin({"revoke", std::to_string(player.userId)}), 0);
    EXPECT_EQ(StatusOf(Editor(player, "load_level_list")), 4);  // takes effect at once
}

TEST_P(ServerEditor, ShippedLevelsCanBeImported) {
    size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(POMEREL_RESOURCES) + "/Levels")) {
        // rfind with position 0 matches just at the start, so this counts names that begin with
        // level_.
        if (entry.path().filename().string().rfind("level_", 0) == 0) ++files;
    }
    ASSERT_EQ(server_->Admin({"import-levels", std::string(POMEREL_RESOURCES) + "/Levels"}), 0);
    EXPECT_EQ(server_->Admin({"import-levels", "/no/such/folder"}), 1);
    const auto player = SignIn("Kit");
    // --social-id is given Kit's account number, which is no social id here, so nothing matches
    // and the code is 1.
    ASSERT_EQ(server_->Admin({"grant", "--social-id", client_->Login("Kit")["user_packet"]["userID"].dump()}),
              1);
    ASSERT_EQ(server_->Admin({"grant", std::to_string(player.userId)}), 0);
    const auto list = Editor(player, "load_level_list");
    ASSERT_EQ(list["level_data"].size(), files);
    EXPECT_EQ(list["level_data"][0]["id"], 1);
    EXPECT_EQ(Editor(player, "load_stage", {{"level", 3}})["level_data"],
              nlohmann::json::parse(ShippedLevel(3)));
}

TEST_P(ServerEditor, ReportsNeedNoSessionButTheirFields) {
    // An empty token is accepted as long as the field is there; the next call leaves fields out
    // and gets 2.
    EXPECT_EQ(StatusOf(client_->Call("/user/register_remote_notification_token",
                                     {{"pushwire_id", "pw-1"},
                                      {"device_id", "abc"},
                                      {"token", ""},
                                      {"bundle_id", "com.korvanta.pomerel"},
                                      {"device_os", "Linux"}})),
              0);
    EXPECT_EQ(StatusOf(client_->Call("/user/register_remote_notification_token", {{"device_id", "abc"}})), 2);
    EXPECT_EQ(StatusOf(client_->Call("/Analytics/play_log", {{"bundleID", "b"},
                                                             {"appVersion", "1"},
                                                             {"deviceID", "d"},
                                                             {"stage", 4},
                                                             {"score", 12000},
                                                             {"moved", 20},
                                                             {"moveLeft", 3},
                                                             {"isWin", 1},
                                                             {"winCount", 2},
                                                             {"AbGroup", "Default"}})),
              0);
    EXPECT_EQ(StatusOf(client_->Call("/Analytics/play_log", {{"score", 5}})), 2);
    EXPECT_EQ(StatusOf(client_->Call("/Analytics/play_log", {{"stage", 4}, {"isWin", "yes"}})), 2);
}

TEST_P(ServerEditor, RemoteConfigurationFollowsTheOperatorsFile) {
    auto get = [&] {
        auto result = client_->Http().Get("/config/remote");
        // ASSERT_TRUE would not compile in a lambda that returns a value, so a failed request is
        // recorded here and yields null.
        EXPECT_TRUE(result);
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    };
    const auto defaults = get();
    EXPECT_EQ(defaults["ADS_PLAY_COUNT_LIMIT"], 2);
    EXPECT_EQ(defaults["AB_GROUP"], "Default");
    EXPECT_TRUE(defaults["STAGES"].is_object());

    const auto file = database_->DataDir() / "remote-config.json";
    // The temporary stream closes at the end of the statement, so the whole document is written
    // before the next get().
    std::ofstream(file) << R"({"ADS_PLAY_COUNT_LIMIT":5,"STAGE_MOVES":{"3":12},"SHOP_LIST":["IAP_COIN_2"]})";
    EXPECT_EQ(get()["STAGE_MOVES"]["3"], 12);
    // A broken edit is refused and the last good document stays in service.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(file) << R"({"ADS_PLAY_COUNT_LIMIT":"five"})";
    // 5 and not the default 2: a refused edit does not send the server back to its defaults.
    EXPECT_EQ(get()["ADS_PLAY_COUNT_LIMIT"], 5);
    std::ofstream(file) << R"({"ADS_PLAY_COUNT_LIMIT":)";
    EXPECT_EQ(get()["ADS_PLAY_COUNT_LIMIT"], 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerEditor, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test
