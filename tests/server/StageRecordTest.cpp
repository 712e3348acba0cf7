// Stage records: the exact text the game fingerprints, and how the server merges uploads.
#include <gtest/gtest.h>

#include "core/StageRecord.h"

namespace pomerel::server {
namespace {

// A refused text marks the test as failed with the reason and yields an empty record, so the test
// runs on instead of throwing on an optional without a value.
StageRecord Read(const std::string& text) {
    std::string why;
    auto record = StageRecord::FromJson(nlohmann::json::parse(text), why);
    EXPECT_TRUE(record.has_value()) << why;
    return record.value_or(StageRecord{});
}

TEST(ServerStageRecord, WritesTheGameText) {
    EXPECT_EQ(StageRecord{}.Text(), R"({"scores":[],"stars":[],"winCount":[]})");
    // The input names winCount first, yet the text comes out as scores, stars, winCount: the order
    // is fixed and does not follow the input.
    EXPECT_EQ(Read(R"({"winCount":[1,0],"scores":[1520,0],"stars":[2,0]})").Text(),
              R"({"scores":[1520,0],"stars":[2,0],"winCount":[1,0]})");
    // Lists missing from the input are read as empty and still written; they are not padded to the
    // length of scores.
    EXPECT_EQ(Read(R"({"scores":[7]})").Text(), R"({"scores":[7],"stars":[],"winCount":[]})");
}

TEST(ServerStageRecord, MergeKeepsTheHigherOfEachSideAndTheLongerRecord) {
    StageRecord server = Read(R"({"scores":[1000,0,300],"stars":[2,0,1],"winCount":[4,0,1]})");
    // Each position is compared by itself: 1000 stays over 800, while 50 replaces 0 and 500
    // replaces 300. The fourth level exists only in the upload, so its values are taken over as
    // they are.
    server.Merge(Read(R"({"scores":[800,50,500,90],"stars":[3,1,1,1],"winCount":[2,1,1,1]})"));
    EXPECT_EQ(server.Text(), R"({"scores":[1000,50,500,90],"stars":[3,1,1,1],"winCount":[4,1,1,1]})");
    // Merging the same upload again changes nothing: retries and repeated uploads are harmless.
    const std::string once = server.Text();
    server.Merge(Read(R"({"scores":[800,50,500,90],"stars":[3,1,1,1],"winCount":[2,1,1,1]})"));
    EXPECT_EQ(server.Text(), once);
}

TEST(ServerStageRecord, WonLevelsRaiseScoreAndStarsButNotWinCounts) {
    StageRecord server = Read(R"({"scores":[100],"stars":[1],"winCount":[3]})");
    std::string why;
    // Level numbers count from 1, so levels 1 and 3 land at positions 0 and 2. For level 1 the old
    // score 100 beats 50 while the new 3 stars beat 1; level 2 is filled in with zeros, and
    // winCount keeps its single entry.
    const auto dirty = DirtyStages::FromJson(
        nlohmann::json::parse(R"({"stages":[1,3],"scores":[50,700],"stars":[3,2]})"), why);
    ASSERT_TRUE(dirty) << why;
    dirty->MergeInto(server);
    EXPECT_EQ(server.Text(), R"({"scores":[100,0,700],"stars":[3,0,2],"winCount":[3]})");
}

TEST(ServerStageRecord, RefusesRecordsTheGameCannotHave) {
    // Each text is valid JSON, so the refusal comes from FromJson and not from the parser. A
    // fraction or a boolean is not converted to a number, 4 stars is out of range, and 99999999999
    // does not fit in 32 bits.
    const char* bad[] = {
        R"([1,2])",
        R"({"scores":"many"})",
        R"({"stars":[4]})",
        R"({"stars":[-1]})",
        R"({"scores":[1.5]})",
        R"({"scores":[true]})",
        R"({"winCount":[-2]})",
        R"({"scores":[99999999999]})",
    };
    for (const char* text : bad) {
        std::string why;
        EXPECT_FALSE(StageRecord::FromJson(nlohmann::json::parse(text), why)) << text;
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    // Zeros are valid scores, so this list is refused for its length alone.
    EXPECT_FALSE(StageRecord::FromJson(nlohmann::json{{"scores", std::vector<int>(2002, 0)}}, why));
    // The lists run in parallel, so two levels with a single score are refused; the next two calls
    // try level numbers below and above the range.
    EXPECT_FALSE(
        DirtyStages::FromJson(nlohmann::json::parse(R"({"stages":[1,2],"scores":[1],"stars":[1,1]})"), why));
    EXPECT_FALSE(
        DirtyStages::FromJson(nlohmann::json::parse(R"({"stages":[0],"scores":[1],"stars":[1]})"), why));
    EXPECT_FALSE(
        DirtyStages::FromJson(nlohmann::json::parse(R"({"stages":[2002],"scores":[1],"stars":[1]})"), why));
}

}  // namespace
}  // namespace pomerel::server
