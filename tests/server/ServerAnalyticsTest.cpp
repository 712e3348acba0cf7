// "/Analytics/events" on the real server, and the designers' level report that adds up the play
// logs and the events: fed the plays of the level simulator, it gives exactly their figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ServerFixture.h"

namespace pomerel::test {
namespace {

// The time is the same in every record, so records differ only in what a test passes in. The
// server tells a repeat by the installation and seq, as the tests below show.
nlohmann::json Event(int64_t seq, const std::string& name, nlohmann::json params = nlohmann::json::object(),
                     const std::string& kind = "event") {
    return {
        {"seq", seq}, {"time", "2027-01-01T08:00:00Z"}, {"kind", kind}, {"name", name}, {"params", params}};
}

// Sequence numbers count per installID: seq 1 sent under a second id is stored as a new record.
// The events are taken as plain JSON and not checked here, so a test can pass something that is no
// list.
nlohmann::json Batch(const std::string& installId, nlohmann::json events) {
    return {{"installID", installId},
            {"bundleID", "com.korvanta.pomerel"},
            {"appVersion", "1.0.0"},
            {"events", std::move(events)}};
}

// The lines of "admin report levels" after its heading, by level.
std::map<int, std::vector<std::string>> ReportRows(const std::string& text) {
    // Each row keeps all its cells: 0 is the level, then come starts, plays, wins, win percentage,
    // average moves and boosters. A level listed twice would keep its last row only, and a line
    // that does not begin with a number makes std::stoi throw, which fails the test. A report with
    // nothing but its heading gives an empty map.
    std::map<int, std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> cells;
        for (std::string cell; words >> cell;) cells.push_back(cell);
        if (!cells.empty()) rows[std::stoi(cells[0])] = cells;
    }
    return rows;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

class ServerAnalytics : public ServerFixture {
protected:
    // Runs the admin command as a process of its own while the server is up, on the same database.
    // A non-zero exit code fails the test but does not stop it: the caller still gets whatever was
    // printed.
    std::string Report(std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"report", "levels"};
        words.insert(words.end(), extra.begin(), extra.end());
        std::string out;
        EXPECT_EQ(server_->Admin(words, &out), 0) << out;
        return out;
    }
};

TEST_P(ServerAnalytics, ABatchSentAgainIsStoredOnce) {
    // One record of each kind. The bare braces of the screen record make a null JSON value, not an
    // empty object, so the five stored records also show that null params are accepted.
    const auto batch =
        Batch("a1b2c3", {Event(1, "level_start", {{"level_name", "4"}}),
                         Event(2, "spend_virtual_currency",
                               {{"virtual_currency_name", "Hammer"}, {"value", 1}, {"level", 4}}),
                         Event(3, "Game", {}, "screen"), Event(4, "Level", {{"value", "5"}}, "property"),
                         Event(5, "af_level_achieved", {{"af_level", "20"}}, "attribution")});
    const auto first = client_->Call("/Analytics/events", batch);
    ASSERT_EQ(StatusOf(first), 0) << first.dump();
    EXPECT_EQ(first["stored"], 5);
    // The answer was lost on its way: the device sends the same records again.
    const auto again = client_->Call("/Analytics/events", batch);
    ASSERT_EQ(StatusOf(again), 0);
    // A repeat is no error: the status stays 0 and only the count of newly stored records drops to
    // nothing.
    EXPECT_EQ(again["stored"], 0);
    // Another installation may use the same numbers.
    EXPECT_EQ(client_->Call("/Analytics/events",
                            Batch("d4e5f6", {Event(1, "level_start", {{"level_name", "4"}})}))["stored"],
              1);

    const auto rows = ReportRows(Report());
    ASSERT_EQ(rows.size(), 1u);
    // Two starts, one from each installation, and one booster from the single spend event. No play
    // log was sent, so there is nothing to divide by and both averages are dashes.
    EXPECT_EQ(rows.at(4), (std::vector<std::string>{"4", "2", "0", "0", "-", "-", "1"}));
}

TEST_P(ServerAnalytics, ABadBatchIsRefusedWholeAndStoresNothing) {
    const auto good = Event(1, "level_start", {{"level_name", "2"}});
    // The simulator test below has full batches of 200 accepted, so 201 is the first size over the
    // limit.
    nlohmann::json tooMany = nlohmann::json::array();
    for (int i = 1; i <= 201; ++i) tooMany.push_back(Event(i, "level_start", {{"level_name", "2"}}));
    nlohmann::json manyParams = nlohmann::json::object();
    for (int i = 0; i < 26; ++i) manyParams["p" + std::to_string(i)] = i;
    // The altered record travels behind a good one. A server that stored records while still
    // checking would leave the good one behind, and the report at the end would then show a row
    // for level 2.
    auto with = [&](const char* key, nlohmann::json value) {
        auto event = good;
        event[key] = std::move(value);
        return Batch("abc", {good, event});
    };
    // Removes a key of the envelope, not of the record inside it.
    auto without = [&](const char* key) {
        auto batch = Batch("abc", {good});
        batch.erase(key);
        return batch;
    };
    // A braced list becomes a JSON object only if each element is a pair that begins with a
    // string: {{"n", 1}} is an object, while {1, 2} and {good, 5} are lists.
    const std::vector<std::pair<std::string, nlohmann::json>> cases = {
        {"no installID", without("installID")},
        {"installID with a space", Batch("a b", {good})},
        {"installID too long", Batch(std::string(65, 'a'), {good})},
        {"no events", without("events")},
        {"events not a list", Batch("abc", good)},
        {"no records", Batch("abc", nlohmann::json::array())},
        {"201 records", Batch("abc", tooMany)},
        {"a record that is not an object", Batch("abc", {good, 5})},
        {"seq 0", with("seq", 0)},
        {"seq as text", with("seq", "2")},
        {"seq a fraction", with("seq", 2.5)},
        {"seq null", with("seq", nullptr)},
        {"an unknown kind", with("kind", "rumour")},
        {"an empty name", with("name", "")},
        {"a name too long", with("name", std::string(65, 'n'))},
        {"a name with a line break", with("name", "level\nstart")},
        {"params a list", with("params", nlohmann::json::array({1}))},
        {"a parameter holding an object", with("params", {{"level", {{"n", 1}}}})},
        {"a parameter holding a list", with("params", {{"level", {1, 2}}})},
        {"26 parameters", with("params", manyParams)},
        {"a parameter value too long", with("params", {{"label", std::string(257, 'x')}})},
        {"a parameter name too long", with("params", {{std::string(41, 'k'), 1}})},
        {"bundleID not a text",
         [&] {
             auto batch = Batch("abc", {good});
             batch["bundleID"] = 7;
             return batch;
         }()},
    };
    // Status 2 means that the envelope was readable but its content was refused. A missing message
    // reads as empty text here, so it fails the check just as an empty one does.
    for (const auto& [what, batch] : cases) {
        const auto answer = client_->Call("/Analytics/events", batch);
        EXPECT_EQ(StatusOf(answer), 2) << what << ": " << answer.dump();
        EXPECT_FALSE(answer["result_packet"].value("message", "").empty()) << what;
    }
    // An envelope that cannot be read at all.
    EXPECT_EQ(StatusOf(client_->Raw("/Analytics/events", "params=%%%")), 1);
    // This body can be decoded but has no params field, which counts as unreadable too: status 1,
    // not 2.
    EXPECT_EQ(StatusOf(client_->Raw("/Analytics/events", "other=1")), 1);
    EXPECT_TRUE(ReportRows(Report()).empty()) << "a refused batch stored some of its records";
}

// 200 plays of the simulator on four levels, reported as the game reports them: a level-start
// event and a spend event for each booster placed when a play begins, a play log when it ends.
// Some plays are begun and never ended (the player left): they count as starts only.
TEST_P(ServerAnalytics, TheLevelReportAddsUpTheSimulatedPlays) {
    // The boosters are a comma-separated list in the simulator's own spelling; empty text leaves
    // the option out of the command.
    struct Run {
        int level;
        const char* bot;
        const char* boosters;
    };
    // Each level may appear once only. It names the plays file and keys the expected figures, so a
    // second run of a level would bring its plays to 100 and fail the check for 50.
    const std::vector<Run> runs = {
        {1, "greedy", ""}, {2, "random", "rocket"}, {3, "greedy", "rocket,bomb"}, {5, "random", "rainbow"}};
    const auto folder = database_->DataDir();
    // Added up from the simulator's lines, never from the server's answers, so the report is
    // compared with an independent count.
    struct Expected {
        int starts = 0, plays = 0, wins = 0, moves = 0, boosters = 0;
        nlohmann::json summary;
    };
    std::map<int, Expected> expected;
    nlohmann::json events = nlohmann::json::array();
    // Runs on across all levels, because every batch is sent under the one installation "sim".
    // Starting again at 1 for the next level would make its records look like repeats, and they
    // would not be stored.
    int64_t seq = 0;
    for (const Run& run : runs) {
        const auto file = folder / ("plays_" + std::to_string(run.level) + ".jsonl");
        std::string command = (std::filesystem::path(POMEREL_BINARY_DIR) / "tools/sim/pomerel-sim").string() +
                              " play --level " + std::to_string(run.level) + " --runs 50 --seed 11 --bot " +
                              run.bot + " --json --plays " + file.string();
        if (*run.boosters) command += std::string(" --boosters ") + run.boosters;
        FILE* sim = popen(command.c_str(), "r");
        ASSERT_NE(sim, nullptr);
        char buffer[4096];
        // The summary comes through the pipe while the single plays go to the file. The pipe is
        // read to its end and pclose waits for the simulator to exit, so the file is complete
        // before it is opened below.
        std::string summary;
        while (fgets(buffer, sizeof buffer, sim)) summary += buffer;
        ASSERT_EQ(pclose(sim), 0) << command;
        Expected& e = expected[run.level];
        e.summary = nlohmann::json::parse(summary);
        std::ifstream plays(file);
        for (std::string line; std::getline(plays, line);) {
            auto play = nlohmann::json::parse(line);
            // These boosters reach the server twice, as fields of the play log and as spend
            // events. The report must count them once.
            const int boosters = play["boostRocket"].get<int>() + play["boostBomb"].get<int>() +
                                 play["boostRainbow"].get<int>();
            events.push_back(Event(++seq, "level_start", {{"level_name", std::to_string(run.level)}}));
            for (const char* kind : {"BoostRocket", "BoostBomb", "BoostRainbow"}) {
                // The event spells the booster with a capital and the play log without: replacing
                // the first five letters turns "BoostRocket" into "boostRocket".
                for (int i = 0; i < play[std::string(kind).replace(0, 5, "boost")].get<int>(); ++i) {
                    events.push_back(
                        Event(++seq, "spend_virtual_currency",
                              {{"virtual_currency_name", kind}, {"value", 1}, {"level", run.level}}));
                }
            }
            play["bundleID"] = "com.korvanta.pomerel";
            play["AbGroup"] = "Default";
            ASSERT_EQ(StatusOf(client_->Call("/Analytics/play_log", play)), 0);
            e.starts += 1, e.plays += 1, e.wins += play["isWin"].get<int>(),
                e.moves += play["moved"].get<int>();
            e.boosters += boosters;
        }
        // Catches a plays file that is too short, and keeps the divisions by plays below away from
        // zero.
        ASSERT_EQ(e.plays, 50);
    }
    // Ten more attempts at level 2 were begun and left; a screen view and the extra moves bought
    // are no boosters.
    for (int i = 0; i < 10; ++i) events.push_back(Event(++seq, "level_start", {{"level_name", "2"}}));
    events.push_back(Event(++seq, "Game", {}, "screen"));
    events.push_back(Event(++seq, "spend_virtual_currency",
                           {{"virtual_currency_name", "Extra Moves 5"}, {"value", 1}, {"level", 2}}));
    // Only the starts rise: level 2 ends with 60 starts and 50 plays. The screen view and the
    // extra moves add to no figure.
    expected[2].starts += 10;
    // Cuts the events into the largest batches the server takes, with std::min ending the last one
    // at the list's end: 450 events would go as 200, 200 and 50.
    for (size_t from = 0; from < events.size(); from += 200) {
        nlohmann::json part(events.begin() + static_cast<long>(from),
                            events.begin() + static_cast<long>(std::min(events.size(), from + 200)));
        ASSERT_EQ(StatusOf(client_->Call("/Analytics/events", Batch("sim", part))), 0);
    }

    const auto rows = ReportRows(Report());
    // An exact count, so the screen event, which names no level, must not produce a row of its
    // own.
    ASSERT_EQ(rows.size(), expected.size());
    for (const auto& [level, e] : expected) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(rows.count(level));
        const auto& row = rows.at(level);
        EXPECT_EQ(row[1], std::to_string(e.starts));
        EXPECT_EQ(row[2], std::to_string(e.plays));
        EXPECT_EQ(row[3], std::to_string(e.wins));
        // The percentage is of plays ended, not of starts, so the ten abandoned attempts do not
        // lower it: 33 wins in 50 plays give "66.0%".
        EXPECT_EQ(row[4], Fixed(100.0 * e.wins / e.plays, 1) + "%");
        EXPECT_EQ(row[5], Fixed(static_cast<double>(e.moves) / e.plays, 2));
        EXPECT_EQ(row[6], std::to_string(e.boosters));
        // The simulator's own summary of the same plays agrees.
        EXPECT_EQ(e.summary["wins"].get<int>(), e.wins);
        EXPECT_EQ(row[5], Fixed(e.summary["avgMovesUsed"].get<double>(), 2));
    }
    // Both bounds are inclusive: from 2 to 3 gives two rows.
    const auto some = ReportRows(Report({"--from", "2", "--to", "3"}));
    EXPECT_EQ(some.size(), 2u);
    EXPECT_TRUE(some.count(2) && some.count(3));
    std::string out;
    // A bound that is no number and one that is out of range both end the command with exit code
    // 2, not with an empty report.
    EXPECT_EQ(server_->Admin({"report", "levels", "--from", "zero"}, &out), 2) << out;
    EXPECT_EQ(server_->Admin({"report", "levels", "--to", "2002"}, &out), 2) << out;
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerAnalytics, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test
