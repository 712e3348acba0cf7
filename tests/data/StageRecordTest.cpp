/*
 * Follows the player's stage record and the list of levels waiting for upload from JSON text,
 * through GameData, to the rows in the settings store and back after a restart. The plain tests
 * check the text format alone. The fixture tests change GameData and then read the raw rows, since
 * memory and file may differ on purpose, as they do after the upload list is cleared. Tests that
 * plant a row must restart afterwards, so that GameData loads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SqliteFixture.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "device/KelMisc.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

using K = SettingKeys;

// The comma goes before every entry but the first, so 3 gives "0,0,0" and 0 gives an empty text.
std::string Zeros(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += i ? ",0" : "0";
    return out;
}

// The compact form with fixed member order that ToJson writes: 2 gives
// {"scores":[0,0],"stars":[0,0],"winCount":[0,0]}.
std::string RecordOf(int entries) {
    const std::string list = "[" + Zeros(entries) + "]";
    return R"({"scores":)" + list + R"(,"stars":)" + list + R"(,"winCount":)" + list + "}";
}

class StageRecordTest : public test::SqliteFixture {
protected:
    GameData& Data() { return GameData::Instance(); }
    // The default is no JSON at all, so a missing row cannot be mistaken for a stored record.
    std::string StoredText(std::string_view key) { return store->GetString(key, "<absent>"); }
    // A new start of the game on the same settings file.
    GameData& Restart() {
        // The order matters: the singletons go first, then the store is reopened, and only then is
        // GameData asked for, so it loads from the file. Use the returned reference from here on,
        // not one taken earlier.
        SingletonRegistry::ResetAllForTests();
        Reopen();
        return GameData::Instance();
    }
};

TEST(StageRecordText, TheExactTexts) {
    EXPECT_EQ(UserStage{}.ToJson(), R"({"scores":[],"stars":[],"winCount":[]})");
    EXPECT_EQ(UserStage{}.ToJson(), UserStage::DefaultJson);
    EXPECT_EQ(DirtyStage{}.ToJson(), R"({"stages":[],"scores":[],"stars":[]})");
    EXPECT_EQ(DirtyStage{}.ToJson(), DirtyStage::DefaultJson);

    UserStage two;
    two.scores = {1520, 0};
    two.stars = {2, 0};
    two.winCount = {1, 0};
    EXPECT_EQ(two.ToJson(), R"({"scores":[1520,0],"stars":[2,0],"winCount":[1,0]})");
    UserStage extremes;
    // Written as a subtraction because the literal 2147483648 does not fit an int.
    extremes.scores = {-2147483647 - 1, 2147483647};
    EXPECT_EQ(extremes.ToJson(), R"({"scores":[-2147483648,2147483647],"stars":[],"winCount":[]})");
}

TEST(StageRecordText, ReadingBack) {
    // A missing list reads as empty, but one entry of the wrong kind refuses the whole record. The
    // range ends exactly at int: 2147483648 and -2147483649 are each one step too far.
    const struct {
        std::string text;
        bool ok;
        std::vector<int> scores, stars, winCount;
    } cases[] = {
        {R"({"scores":[1520,0],"stars":[2,0],"winCount":[1,0]})", true, {1520, 0}, {2, 0}, {1, 0}},
        {R"({ "winCount" : [4], "scores" : [7] })", true, {7}, {}, {4}},  // order and spaces do not matter
        {R"({"stars":[1],"other":"kept out"})", true, {}, {1}, {}},       // unknown members are skipped
        {R"({})", true, {}, {}, {}},
        {R"({"scores":[-5]})", true, {-5}, {}, {}},
        {"", false, {}, {}, {}},
        {"not json", false, {}, {}, {}},
        {R"([1,2])", false, {}, {}, {}},
        {R"({"scores":"1,2"})", false, {}, {}, {}},
        {R"({"scores":[1.5]})", false, {}, {}, {}},
        {R"({"scores":["1"]})", false, {}, {}, {}},
        {R"({"scores":[2147483648]})", false, {}, {}, {}},
        {R"({"scores":[-2147483649]})", false, {}, {}, {}},
        {R"({"scores":[null]})", false, {}, {}, {}},
        {R"({"scores":[1],)", false, {}, {}, {}},
        // Nested far past what the parser's recursive copy could take; counted before parsing.
        {R"({"other":)" + std::string(200'000, '[') + std::string(200'000, ']') + R"(,"scores":[1]})",
         false,
         {},
         {},
         {}},
    };
    for (const auto& c : cases) {
        const auto record = UserStage::FromJson(c.text);
        ASSERT_EQ(record.has_value(), c.ok) << c.text;
        // A refused text yields no record, so there are no lists to compare.
        if (!record) continue;
        EXPECT_EQ(record->scores, c.scores) << c.text;
        EXPECT_EQ(record->stars, c.stars) << c.text;
        EXPECT_EQ(record->winCount, c.winCount) << c.text;
    }

    const auto dirty = DirtyStage::FromJson(R"({"stages":[5,9],"scores":[1000,20],"stars":[2,1]})");
    ASSERT_TRUE(dirty);
    EXPECT_EQ(dirty->Count(), 2);
    // IndexOf takes a position counted from 0 and returns the level stored there: position 1 holds
    // level 9. Positions outside the list, such as 2 and -1 here, give 0.
    EXPECT_EQ(dirty->IndexOf(1), 9);
    EXPECT_EQ(dirty->IndexOf(2), 0);
    EXPECT_EQ(dirty->IndexOf(-1), 0);
    EXPECT_EQ(dirty->ToJson(), R"({"stages":[5,9],"scores":[1000,20],"stars":[2,1]})");
    // Lists of different lengths keep only the levels that have all three values.
    EXPECT_EQ(DirtyStage::FromJson(R"({"stages":[5,9],"scores":[1000]})")->ToJson(),
              R"({"stages":[],"scores":[],"stars":[]})");
    // Two levels but one score and one star: the shortest list decides, so only level 5 remains.
    EXPECT_EQ(DirtyStage::FromJson(R"({"stages":[5,9],"scores":[1000],"stars":[2]})")->Count(), 1);
}

TEST_F(StageRecordTest, AFreshInstallHasThreeListsOf2001Zeros) {
    const std::string text = Data().GetStagesJson();
    EXPECT_EQ(text, RecordOf(2001));
    EXPECT_EQ(text.rfind(R"({"scores":[0,0,)", 0), 0u);
    // Three lists of 2001 entries make 6003 zeros; the member names contain no digit.
    EXPECT_EQ(std::count(text.begin(), text.end(), '0'), 6003);
    EXPECT_EQ(StoredText(K::USER_STAGE), text);  // grown and saved at start
    // Nothing is written for the upload list at start; its default text is supplied without a row.
    EXPECT_EQ(StoredText(K::DIRTY_STAGE), "<absent>");
    EXPECT_EQ(Data().GetDirtyStagesJson(), DirtyStage::DefaultJson);
}

TEST_F(StageRecordTest, ShortRecordsAreGrownAtStartAndFullOnesLeftAlone) {
    // Growth is triggered below 2000 entries but fills up to 2001, which is why 1500 becomes 2001
    // while 2000 stays.
    const struct {
        std::string stored;
        std::string expected;
    } cases[] = {
        {RecordOf(1500), RecordOf(2001)},
        {RecordOf(2000), RecordOf(2000)},  // 2000 entries are enough: left as they are
        // The win counts alone are short: each list grows by itself.
        {R"({"scores":[)" + Zeros(2001) + R"(],"stars":[)" + Zeros(2001) + R"(],"winCount":[)" + Zeros(10) +
             "]}",
         RecordOf(2001)},
        // Spaces and member order of a full record are not rewritten at start.
        {" " + RecordOf(2001), " " + RecordOf(2001)},
    };
    for (const auto& c : cases) {
        // Written straight to the store, behind GameData's back; the restart is what makes it load
        // this text.
        store->SetString(K::USER_STAGE, c.stored);
        GameData& data = Restart();
        EXPECT_EQ(StoredText(K::USER_STAGE), c.expected) << c.stored.substr(0, 40);
        // GetStagesJson builds its text from the lists in memory, so the leading space kept in the
        // last case's row does not appear here. Every entry is zero, so the count alone gives the
        // expected text.
        EXPECT_EQ(data.GetStagesJson(), RecordOf(std::max(data.GetUserStage().Count(), 0)));
    }
}

TEST_F(StageRecordTest, AStoredRecordThatDoesNotParseStartsEmptyWithALoggedError) {
    store->SetString(K::USER_STAGE, R"({"scores":[1,2)");
    store->SetString(K::DIRTY_STAGE, "nonsense");
    // Capturing starts before the restart, because the errors are logged while GameData loads.
    LogCapture log;
    GameData& data = Restart();
    EXPECT_EQ(log.Count("USER_STAGE"), 1);
    EXPECT_EQ(log.Count("DIRTY_STAGE"), 1);
    // The broken record counts as empty and is then grown like any short one.
    EXPECT_EQ(data.GetStagesJson(), RecordOf(2001));
    EXPECT_EQ(data.GetDirtyStages().Count(), 0);
}

TEST_F(StageRecordTest, AWinKeepsTheBestAndCountsEveryWin) {
    Data().SetStage(5, 1000, 2, true);
    // Score and stars are judged separately: 800 does not beat 1000, but 3 stars beat 2, so the
    // record becomes 1000 and 3 with two wins.
    Data().SetStage(5, 800, 3, true);
    EXPECT_EQ(Data().GetStageScore(5), 1000);
    EXPECT_EQ(Data().GetStageStar(5), 3);
    EXPECT_EQ(Data().GetStageWinCount(5), 2);
    // The upload list still holds the first win's 1000 and 2; the lower-scoring second win did not
    // change its entry.
    EXPECT_EQ(Data().GetDirtyStagesJson(), R"({"stages":[5],"scores":[1000],"stars":[2]})");
    EXPECT_EQ(StoredText(K::DIRTY_STAGE), R"({"stages":[5],"scores":[1000],"stars":[2]})");
    EXPECT_EQ(StoredText(K::USER_STAGE), Data().GetStagesJson());
    Data().SetStage(9, 40, 1, false);  // not for upload
    EXPECT_EQ(Data().GetDirtyStages().Count(), 1);
    EXPECT_EQ(Data().GetStageWinCount(9), 1);
    // Level n sits at index n - 1, so level 5 is the fifth score and level 9 the ninth.
    EXPECT_EQ(Data().GetStagesJson().rfind(R"({"scores":[0,0,0,0,1000,0,0,0,40,0,)", 0), 0u);
    Data().SetStage(2001, 5, 1, true);  // the editor's slot is a level like the others
    EXPECT_EQ(Data().GetStageScore(2001), 5);

    const std::string before = StoredText(K::USER_STAGE);
    Data().SetStage(2500, 9999, 3, true);
    // 2002 is the first level past the end of the 2001 entries; a win there is dropped and does
    // not extend the lists.
    Data().SetStage(2002, 9999, 3, true);
    EXPECT_EQ(StoredText(K::USER_STAGE), before);
    // The two entries are levels 5 and 2001; level 9 was not for upload and the levels out of
    // range were refused.
    EXPECT_EQ(Data().GetDirtyStages().Count(), 2);
    for (int level : {2500, 2002, 0, -1}) {
        EXPECT_EQ(Data().GetStageStar(level), 0) << level;
        EXPECT_EQ(Data().GetStageScore(level), 0) << level;
        EXPECT_EQ(Data().GetStageWinCount(level), 0) << level;
    }
}

TEST_F(StageRecordTest, ClearedDirtyLevelsComeBackAfterARestartWithoutAnotherWin) {
    Data().SetStage(5, 1000, 2, true);
    Data().SetStage(7, 300, 1, true);
    // Clearing empties the list in memory and leaves the stored row alone, so the restart below
    // loads levels 5 and 7 again.
    Data().ClearDirtyStages();
    EXPECT_EQ(Data().GetDirtyStages().Count(), 0);
    EXPECT_EQ(Data().GetDirtyStagesJson(), DirtyStage::DefaultJson);
    GameData& data = Restart();
    EXPECT_EQ(data.GetDirtyStages().Count(), 2);
    EXPECT_EQ(data.GetDirtyStages().IndexOf(0), 5);
    EXPECT_EQ(data.GetDirtyStages().IndexOf(1), 7);
    // The next win after a clear rewrites the stored list.
    data.ClearDirtyStages();
    // The list in memory is empty at this point, so saving it replaces the row's 5 and 7 with
    // level 8 alone.
    data.SetStage(8, 10, 1, true);
    EXPECT_EQ(StoredText(K::DIRTY_STAGE), R"({"stages":[8],"scores":[10],"stars":[1]})");
}

TEST_F(StageRecordTest, AReplayIsKeptAcrossARestartUntilItIsUploaded) {
    const std::string five = R"({"rules":1,"level":5,"inputs":[{"t":1.5,"tap":[2,3]}]})";
    const std::string better = R"({"rules":1,"level":5,"inputs":[{"t":2.5,"tap":[4,4]}]})";
    const std::string seven = R"({"rules":1,"level":7,"inputs":[]})";
    Data().SetStageReplay(5, five);
    Data().SetStageReplay(7, seven);
    GameData& data = Restart();
    ASSERT_EQ(data.GetStageReplays().size(), 2u);
    EXPECT_EQ(data.GetStageReplays().at(5), five);
    EXPECT_EQ(data.GetStageReplays().at(7), seven);

    // Level 5 was won again while the upload was on its way: its new replay waits for the next one.
    const auto sent = data.GetStageReplays();
    // Done after the copy in "sent" was taken, so that copy still holds the older replay of level
    // 5.
    data.SetStageReplay(5, better);
    // A replay is forgotten only if its text is still the one sent: level 7 matches and goes,
    // level 5 differs and stays.
    data.ForgetStageReplays(sent);
    GameData& after = Restart();
    ASSERT_EQ(after.GetStageReplays().size(), 1u);
    EXPECT_EQ(after.GetStageReplays().at(5), better);
    // The row is a JSON array of the replay texts, each kept character for character.
    EXPECT_EQ(StoredText(K::STAGE_REPLAYS), "[" + better + "]");
}

TEST_F(StageRecordTest, TheFingerprintIsTheMd5OfTheTextAndFollowsEveryChange) {
    // A fixed value pins both the hash and the default text; a change to either one fails here.
    EXPECT_EQ(KelMisc::Md5Sum(UserStage::DefaultJson), "9a74e30e6e6137c45b26e145d2ca2402");
    std::string previous = Data().GetStageMD5();
    EXPECT_EQ(previous, KelMisc::Md5Sum(Data().GetStagesJson()));
    EXPECT_EQ(previous.size(), 32u);
    EXPECT_EQ(previous.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The rows build on each other. The third brings 50 points and 0 stars against a best of 100
    // and 1, so only the win count moves, from 2 to 3.
    const struct {
        const char* change;
        int level, score, star;
    } changes[] = {{"score", 3, 100, 0},
                   {"stars", 3, 0, 1},
                   {"win count only", 3, 50, 0},
                   {"another level", 2001, 1, 0}};
    for (const auto& c : changes) {
        Data().SetStage(c.level, c.score, c.star, false);
        const std::string now = Data().GetStageMD5();
        EXPECT_NE(now, previous) << c.change;
        // Each fingerprint is compared with the one just before it, not with the first.
        previous = now;
    }
}

TEST_F(StageRecordTest, MergingTheServerRecordKeepsTheHigherValues) {
    Data().SetStage(1, 500, 1, true);
    Data().SetStage(2, 100, 3, true);
    UserStage server;
    // Only three entries against 2001 local ones. Each value is merged by itself: level 1 has 500,
    // 1 star and 1 win here and 400, 2 and 3 on the server, which gives 500, 2 and 3.
    server.scores = {400, 900, 70};
    server.stars = {2, 1, 1};
    server.winCount = {3, 0, 1};
    Data().MergeServerStages(server);
    EXPECT_EQ(Data().GetStageScore(1), 500);
    EXPECT_EQ(Data().GetStageStar(1), 2);
    EXPECT_EQ(Data().GetStageWinCount(1), 3);
    EXPECT_EQ(Data().GetStageScore(2), 900);
    EXPECT_EQ(Data().GetStageStar(2), 3);
    EXPECT_EQ(Data().GetStageWinCount(2), 1);
    EXPECT_EQ(Data().GetStageScore(3), 70);
    // The merge also empties the upload list, which held levels 1 and 2.
    EXPECT_EQ(Data().GetDirtyStages().Count(), 0);
    EXPECT_EQ(StoredText(K::USER_STAGE), Data().GetStagesJson());
    // A shorter server record must not cut the local lists down to its own length.
    EXPECT_EQ(Data().GetUserStage().Count(), 2001);
}

}  // namespace
}  // namespace pomerel
