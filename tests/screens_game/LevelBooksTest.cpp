// The level screen's books: what a board's attempt changes in the player's data.
#include <nlohmann/json.hpp>

#include <fstream>

#include "../board/BoardFixture.h"
#include "TempDir.h"
#include "data/GameData.h"
#include "net/PlayLog.h"
#include "platform/LocalAnalytics.h"
#include "screens/game/LevelBooks.h"

namespace pomerel::test {
namespace {

// Runs real board attempts with LevelBooks attached and checks what they leave in the GameData
// singleton, in the play log and in the analytics. The fixture's hook attaches the one books
// object to each board as it is built, so a test sets the player's data, starts a board, taps, and
// then reads the data back. GameData, the play log sender and the analytics service are shared
// beyond a single test, so each test sets the values it relies on and the replaced hooks are
// cleared.
class LevelBooksTest : public BoardTest {
protected:
    LevelBooksTest() {
        onBuilt = [this](Board& b) { books.Attach(b); };
    }
    LevelBooks books;
};

TEST_F(LevelBooksTest, AWinRaisesTheReachedLevelOnlyFromTheFrontier) {
    auto& data = GameData::Instance();
    data.SetLevel(1);
    // The goal asks for two 1s and the bottom row holds one pair, so the single tap at (0, 0)
    // wins.
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {}, 1, Goals({{MissionType::Block_1, 2}})));
    Tap(0, 0);
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(data.GetStageScore(1), Score());
    EXPECT_EQ(books.EarnStarCount(), data.GetStageStar(1));
    EXPECT_TRUE(books.LastResult().Won());

    // Level 1 again, now below the frontier: the reached level stays.
    board.reset();
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {}, 1, Goals({{MissionType::Block_1, 2}})));
    Tap(0, 0);
    EXPECT_EQ(data.Level(), 2);
    // The books are the same object as in the first win, so this also shows that the count belongs
    // to the latest attempt: repeating the result adds no star to those already stored.
    EXPECT_EQ(books.EarnStarCount(), 0);
}

TEST_F(LevelBooksTest, BoostersAndActionItemsAreTakenFromTheStockWhenTheBoardUsesThem) {
    auto& data = GameData::Instance();
    data.SetItemCount(UserItemType::BoostRocket, 3);
    data.SetItemCount(UserItemType::BoostBomb, 2);
    data.SetItemCount(UserItemType::Shuffle, 4);
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123____."}), true,
          {UserItemType::BoostRocket, UserItemType::BoostBomb});
    // Starting the board is enough to spend one of each chosen booster, 3 to 2 and 2 to 1, before
    // any tap.
    EXPECT_EQ(data.ItemCount(UserItemType::BoostRocket), 2);
    EXPECT_EQ(data.ItemCount(UserItemType::BoostBomb), 1);
    board->ActiveActionItem = UserItemType::Shuffle;
    Tap(8, 0);  // a hole: nothing is used
    EXPECT_EQ(data.ItemCount(UserItemType::Shuffle), 4);
    Tap(2, 0);
    EXPECT_EQ(data.ItemCount(UserItemType::Shuffle), 3);
}

TEST_F(LevelBooksTest, ALossStoresNothing) {
    auto& data = GameData::Instance();
    data.SetLevel(1);
    // The tap clears two 1s of the five wanted and uses up the attempt, so the board ends in Lose.
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}, {}, 1, Goals({{MissionType::Block_1, 5}})));
    Tap(0, 0);
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_EQ(books.LastResult().state, GameState::Lose);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.GetStageScore(1), 0);
}

TEST_F(LevelBooksTest, NoPlayLogGoesWithoutConsent) {
    std::vector<PlayLogRecord> sent;
    // The sender is a shared hook and this lambda holds a reference to the local list, so it must
    // be cleared before the test returns or a later send would write to a dead vector.
    LevelBooks::PlayLogSender() = [&](const PlayLogRecord& r) { sent.push_back(r); };
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}, {}, 1, Goals({{MissionType::Block_1, 5}})));
    auto& data = GameData::Instance();
    data.SetIsGDPRAccept(false);
    books.SendPlayLog(*board, false);
    EXPECT_TRUE(sent.empty());
    // Consent is read at each send: the same board and the same call now give exactly one record.
    data.SetIsGDPRAccept(true);
    books.SendPlayLog(*board, false);
    EXPECT_EQ(sent.size(), 1u);
    LevelBooks::PlayLogSender() = nullptr;
}

// The analytics of an attempt come from the level screen's books: the start with the boosters
// spent, the end, and on a win from the frontier the new level.
TEST_F(LevelBooksTest, AnAttemptIsReportedToAnalytics) {
    TempDir dir;
    LocalAnalytics::Options options;
    options.logFile = dir / "analytics.jsonl";
    AnalyticsService::Install(std::make_shared<LocalAnalytics>(options));
    auto& data = GameData::Instance();
    data.SetLevel(19);
    data.SetItemCount(UserItemType::BoostBomb, 2);
    auto level = DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {}, 1, Goals({{MissionType::Block_1, 2}}));
    // The id matches the reached level, 19, which makes this a win from the frontier; the lost
    // attempt then uses 20, the new one.
    level.id = 19;
    Start(level, true, {UserItemType::BoostBomb});
    Tap(0, 0);
    board.reset();
    auto lost = DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}, {}, 1, Goals({{MissionType::Block_1, 5}}));
    lost.id = 20;
    Start(lost);
    Tap(0, 0);
    // Uninstalled before the file is read, so no later report reaches it.
    AnalyticsService::Install(nullptr);

    std::vector<std::string> records;
    std::ifstream in(options.logFile);
    for (std::string line; std::getline(in, line);) {
        const auto r = nlohmann::ordered_json::parse(line);
        // A record without params becomes "{}". The ordered parse keeps the keys as they stand in
        // the file, so the comparison covers their order too.
        records.push_back(r["kind"].get<std::string>() + " " + r["name"].get<std::string>() + " " +
                          r.value("params", nlohmann::ordered_json::object()).dump());
    }
    // The whole sequence is compared, so order matters: the booster is spent before level_start,
    // and the new level is reported before level_end. The loss on 20 adds only its start and end.
    const std::vector<std::string> expected = {
        R"(event spend_virtual_currency {"virtual_currency_name":"BoostBomb","value":1,"level":19})",
        R"(event level_start {"level_name":"19"})",
        R"(property Level {"value":"20"})",
        R"(event level_up {"level":20})",
        R"(attribution af_level_achieved {"af_level":"20"})",
        R"(event level_end {"level_name":"19","success":"true"})",
        R"(event level_start {"level_name":"20"})",
        R"(event level_end {"level_name":"20","success":"false"})",
    };
    EXPECT_EQ(records, expected);
}

}  // namespace
}  // namespace pomerel::test
