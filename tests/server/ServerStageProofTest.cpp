// Stage records proven by their replays: the real server plays each upload's replays with the game's
// own model on its imported levels, merges what they prove, refuses what they do not (the rest of
// the upload still merges), and keeps a record without one apart as unproven.

#include "ServerFixture.h"
#include "board/Board.h"
#include "board/ReplayRecord.h"
#include "device/KelMisc.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"
#include "storage/OpenStorage.h"

namespace pomerel::test {
namespace {

// A shipped level's text, read as the game reads it.
std::string LevelFile(int number) {
    LevelResources::SetRoot(POMEREL_RESOURCES);
    return LevelResources::ReadText(LevelResources::LevelName(number)).value_or("");
}

// An attempt at a shipped level, played as a simple bot plays; the board's attempt as it ended.
ReplayRecord BotReplay(int number, uint64_t seed) {
    auto level = LevelText::ReadLevel(LevelFile(number));
    level->id = number;
    LevelManager::ApplyScores(*level);
    Timeline clock;
    Board board(*level, Attempt(seed, &clock), nullptr);
    EXPECT_TRUE(board.StartGame());
    for (int taps = 0; taps < 500 && board.GameState() == GameState::Playing; ++taps) {
        while (!board.IsSettled() && !clock.Idle()) clock.AdvanceTo(clock.NextTime());
        Cell* first = nullptr;
        for (auto& group : board.cellGroups) {
            if (board.WouldMatch(*group.front())) first = group.front();
            if (first) break;
        }
        if (!first || !board.Touch(*first).Accepted()) break;
    }
    clock.RunUntilIdle();
    ReplayRecord replay = ReplayRecord::Of(board.Play(), KelMisc::Md5Sum(LevelFile(number)));
    if (board.GameState() != GameState::Win) replay.score = -1;
    return replay;
}

// The replay of the first seed from `seed` on whose pieces the bot wins the level.
ReplayRecord WonReplay(int number, uint64_t seed) {
    for (uint64_t tried = seed; tried < seed + 100; ++tried) {
        ReplayRecord replay = BotReplay(number, tried);
        if (replay.score >= 0) return replay;
    }
    ADD_FAILURE() << "the bot wins level " << number << " on none of the seeds tried";
    return {};
}

class ServerStageProof : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(server_->Admin({"import-levels", std::string(POMEREL_RESOURCES) + "/Levels"}), 0);
    }
    nlohmann::json Upload(const Player& player, const nlohmann::json& stages, const nlohmann::json& replays) {
        nlohmann::json fields = {{"sessionToken", player.session},
                                 {"userID", player.userId},
                                 {"requestID", GameClient::NewRequestId()},
                                 {"stageSyncMode", "DirtyOnly"},
                                 {"stages", KelMisc::EncodeBase64(stages.dump())}};
        if (!replays.empty()) fields["replays"] = KelMisc::EncodeBase64(replays.dump());
        return client_->Call("/user/SyncStage", fields);
    }
};

TEST_P(ServerStageProof, TrueRecordsMergeFalseOnesAreRefusedAndOldOnesMergeUnproven) {
    const ReplayRecord one = WonReplay(1, 17);
    const ReplayRecord two = WonReplay(2, 23);
    ReplayRecord moved = two;  // level 2's attempt, sent as the proof of level 4
    moved.level = 4;
    const auto player = SignIn("Ivy");
    const nlohmann::json stages = {{"stages", {1, 2, 3, 4}},
                                   {"scores", {one.score, two.score + 1, 5000, two.score}},
                                   {"stars", {one.stars, two.stars, 1, two.stars}}};
    const nlohmann::json replays =
        nlohmann::json::array({nlohmann::json::parse(one.Text()), nlohmann::json::parse(two.Text()),
                               nlohmann::json::parse(moved.Text())});
    const auto answer = Upload(player, stages, replays);
    ASSERT_EQ(StatusOf(answer), 0) << answer.dump();

    const struct {
        int level;
        const char* status;
        int64_t merged;
    } expected[] = {
        {1, "proven", one.score},
        {2, "refused", 0},  // its score raised by one
        {3, "unproven", 5000},
        {4, "refused", 0},  // a replay of another level
    };
    ASSERT_EQ(answer["records"].size(), std::size(expected)) << answer["records"].dump();
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& record = answer["records"][i];
        EXPECT_EQ(record["level"], expected[i].level);
        EXPECT_EQ(record["status"], expected[i].status) << record.dump();
        const auto& scores = answer["stages"]["scores"];
        const auto position = static_cast<size_t>(expected[i].level - 1);
        EXPECT_EQ(position < scores.size() ? scores[position].get<int64_t>() : 0, expected[i].merged)
            << expected[i].level;
    }
    EXPECT_NE(answer["records"][1]["message"].get<std::string>().find("score"), std::string::npos);
    EXPECT_NE(answer["records"][3]["message"].get<std::string>().find("another text"), std::string::npos);

    // The server keeps which records are proven and which are not.
    auto storage = server::OpenStorage(database_->Url());
    const auto proofs = storage->LoadStageProofs(player.userId);
    ASSERT_EQ(proofs.size(), 2u);
    EXPECT_EQ(proofs[0].level, 1);
    EXPECT_TRUE(proofs[0].proven);
    EXPECT_EQ(proofs[0].score, one.score);
    EXPECT_FALSE(proofs[0].replay.empty());
    EXPECT_EQ(proofs[1].level, 3);
    EXPECT_FALSE(proofs[1].proven);

    // A replay that is not a replay is a bad field, and nothing of the upload is applied.
    nlohmann::json broken = replays;
    broken[0]["inputs"] = "none";
    const auto refused = Upload(player, stages, nlohmann::json::array({broken[0], broken[0]}));
    EXPECT_EQ(StatusOf(refused), 2) << refused.dump();
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerStageProof, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test
