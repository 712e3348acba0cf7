// Login, user syncs with diffs, stage uploads and merges, and account switches: the real client
// against the real server.
#include "InterceptingProxy.h"
#include "SyncFixture.h"
#include "data/SettingKeys.h"
#include "net/ServerEnvelope.h"

namespace pomerel::test {
namespace {

TEST_P(SyncTest, LoginAdoptsTheAccountAndSyncsSendOnlyTheChanges) {
    auto& sync = Sync_();
    std::optional<bool> nobody;
    // The callback runs before SyncUser returns, so no pumping is needed, and having nothing to do
    // counts as success.
    sync.SyncUser(false, StageSyncMode::DirtyOnly, [&](bool ok) { nobody = ok; });
    EXPECT_EQ(nobody, std::optional<bool>(true)) << "nobody logged in: nothing to sync, said at once";
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
    EXPECT_FALSE(sync.userPacket.has_value());

    // A new device starts with 200 coins, so the first login has 300 to bring along.
    Data().SetCoin(500);  // +300 made before the first login
    ASSERT_TRUE(Login());
    EXPECT_TRUE(sync.IsLoggedIn());
    EXPECT_GT(sync.userPacket->userID, 0);
    EXPECT_EQ(Data().UserId(), sync.userPacket->userID);
    EXPECT_EQ(Data().Coin(), 500);
    // The server's total now includes the 300, and the diff restarts from there.
    EXPECT_EQ(Data().CoinDiff(), 0);
    EXPECT_EQ(SettingsStore::Current().GetString(SettingKeys::FACEBOOK_ID, ""),
              social->CurrentAccessToken()->userId);
    EXPECT_EQ(sync.me.name, "Alice");
    EXPECT_FALSE(sync.SessionToken().empty());
    EXPECT_FALSE(sync.HasPendingRequest());

    Data().SetCoin(600);
    Data().SetItemHammer(1);
    ASSERT_TRUE(Sync());
    EXPECT_EQ(sync.userPacket->coin, 600);
    EXPECT_EQ(Data().Coin(), 600);
    EXPECT_EQ(Data().ItemHammer(), 1);
    EXPECT_EQ(Data().CoinDiff(), 0);
    EXPECT_EQ(Data().ItemHammerDiff(), 0);

    // Coins earned while the sync is on its way stay on the device and in the diff.
    Data().SetCoin(650);
    Data().SetChestUsed(3);
    std::optional<bool> result;
    // Called directly instead of through the fixture's Sync, which would wait for the answer: the
    // changes below must happen while the request is in flight.
    sync.SyncUser(false, StageSyncMode::DirtyOnly, [&](bool ok) { result = ok; });
    EXPECT_TRUE(sync.isInProgress);
    Data().SetCoin(700);
    Data().SetItemBomb(Data().ItemBomb() - 1);
    // The chest count travels as a value, not as a diff. 3 is on its way and the answer will say
    // 3, yet the device must keep its 6.
    Data().SetChestUsed(6);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(sync.isInProgress);
    // The server counted what was sent, 650. The device adds what came later on top: 650 + 50 =
    // 700, with the 50 left in the diff.
    EXPECT_EQ(sync.userPacket->coin, 650);
    EXPECT_EQ(Data().Coin(), 700);
    EXPECT_EQ(Data().CoinDiff(), 50);
    // The same rule works downwards: 3 bombs confirmed and one used meanwhile give 2, with a diff
    // of -1.
    EXPECT_EQ(Data().ItemBomb(), 2);
    EXPECT_EQ(Data().ItemBombDiff(), -1);
    EXPECT_EQ(Data().ChestUsed(), 6) << "a chest opened meanwhile stays opened";
    ASSERT_TRUE(Sync());
    EXPECT_EQ(sync.userPacket->coin, 700);
    EXPECT_EQ(sync.userPacket->boostBomb, 2);
    EXPECT_EQ(sync.userPacket->chestUsed, 6);
    EXPECT_EQ(Data().CoinDiff(), 0);
    EXPECT_EQ(Data().ItemBombDiff(), 0);

    // Another device of the same player gets the server's totals, not its own defaults.
    NewDevice("Alice");
    ASSERT_TRUE(Login());
    EXPECT_EQ(Data().Coin(), 700);
    EXPECT_EQ(Data().ItemHammer(), 1);
}

TEST_P(SyncTest, RequestsCarryTheGameFieldsPlusTheRequestIdAndToken) {
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    ASSERT_TRUE(Login());  // a new account: the server has no stage record, so all of it goes up
    Data().SetStage(5, 1000, 2, true);
    ASSERT_TRUE(Sync(StageSyncMode::DirtyOnly));
    const auto sent = proxy.Requests();
    // At least four, because the last sync may be followed by more uploads; the first four are the
    // ones checked.
    ASSERT_GE(sent.size(), 4u);
    struct Expected {
        std::string path;
        size_t fields;
        std::string token;
    };
    // The login identifies the player by the social access token, and the later requests by the
    // session token it returned. The field counts catch a field that is added or dropped by
    // accident.
    const std::vector<Expected> expected = {{"/user/Login", 32, "accessToken"},
                                            {"/user/SyncStage", 9, "sessionToken"},
                                            {"/user/SyncUser", 17, "sessionToken"},
                                            {"/user/SyncStage", 9, "sessionToken"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto params = nlohmann::json::parse(sent[i].params);
        EXPECT_EQ(sent[i].path, expected[i].path);
        EXPECT_EQ(params.size(), expected[i].fields) << sent[i].path;
        EXPECT_TRUE(params.contains(expected[i].token)) << sent[i].path;
        EXPECT_EQ(params["requestID"].get<std::string>().size(), 32u);
    }
    // The first upload belongs to the login and sends the whole record, the second follows the
    // sync and sends just stage 5.
    EXPECT_EQ(nlohmann::json::parse(sent[1].params)["stageSyncMode"], "All");
    EXPECT_EQ(nlohmann::json::parse(sent[3].params)["stageSyncMode"], "DirtyOnly");
    EXPECT_NE(nlohmann::json::parse(sent[0].params)["requestID"],
              nlohmann::json::parse(sent[2].params)["requestID"]);
}

TEST_P(SyncTest, StagesGoUpWhenTheServerDiffersAndComeBackMerged) {
    auto& sync = Sync_();
    ASSERT_TRUE(Login());
    // The login's packet was made before the stage upload, so it takes another sync to learn that
    // both copies agree.
    ASSERT_TRUE(Sync());
    EXPECT_FALSE(sync.userPacket->isStageDirty) << "after the first upload both copies agree";

    // A stage mode of None adopts the packet and uploads nothing.
    InterceptingProxy proxy(server->Port());
    PointAt(proxy.BaseUrl());
    Data().SetStage(5, 1000, 2, true);
    ASSERT_TRUE(Sync(StageSyncMode::None));
    // The server noticed that the records differ, but with mode None the single request is the
    // sync itself and stage 5 stays marked for a later upload.
    EXPECT_TRUE(sync.userPacket->isStageDirty);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(Data().GetDirtyStages().Count(), 1);

    Data().SetLevel(6);  // level 5 was the one just won
    ASSERT_TRUE(Sync(StageSyncMode::DirtyOnly));
    EXPECT_EQ(Data().GetDirtyStages().Count(), 0);
    EXPECT_EQ(Data().Level(), 6) << "an upload never takes away a level the records prove";
    ASSERT_TRUE(Sync(StageSyncMode::DirtyOnly));  // the win count goes up with the whole record
    ASSERT_TRUE(Sync(StageSyncMode::DirtyOnly));
    EXPECT_FALSE(sync.userPacket->isStageDirty);

    // A second device of the same player with a win of its own: both records end up on both sides.
    NewDevice("Alice");
    Data().SetStage(7, 3000, 3, true);
    // Stage 5 conflicts on purpose: the server has 1000 points and 2 stars, this device 400 points
    // and 3 stars. The merge takes the better of each, 1000 and 3.
    Data().SetStage(5, 400, 3, true);
    int stageChanged = 0;
    auto subscription = SyncManager::OnStageChanged.Subscribe([&] { ++stageChanged; });
    ASSERT_TRUE(Login());
    // The login merges two stages but announces the change once.
    EXPECT_EQ(stageChanged, 1);
    EXPECT_EQ(Data().GetStageScore(5), 1000);
    EXPECT_EQ(Data().GetStageStar(5), 3);
    EXPECT_EQ(Data().GetStageScore(7), 3000);
    EXPECT_EQ(Data().GetDirtyStages().Count(), 0);
    ASSERT_TRUE(Sync());
    // The flag is off without a further upload in between, which shows that the server holds the
    // merged record too.
    EXPECT_FALSE(Sync_().userPacket->isStageDirty);
}

TEST_P(SyncTest, AnotherAccountOnTheDeviceStartsFromItsOwnRecords) {
    auto& sync = Sync_();
    ASSERT_TRUE(Login());
    // Copied now, because Bob's login replaces the packet.
    const int alice = sync.userPacket->userID;
    Data().SetCoin(900);
    Data().SetStage(11, 500, 1, true);  // a win: level 11 beaten, 12 next
    Data().SetLevel(12);
    ASSERT_TRUE(Sync());

    sync.Logout();
    EXPECT_FALSE(sync.IsLoggedIn());
    EXPECT_TRUE(sync.userPacket.has_value()) << "logging out keeps the record";
    EXPECT_TRUE(Sync()) << "logged out: nothing to sync";
    EXPECT_EQ(Data().Coin(), 900) << "logging out keeps the local data";

    // The device still holds Alice's data here. Bob's login must replace it with the start values
    // of his account, 200 coins and level 1, instead of adding to it.
    social->SetPlayerName("Bob");
    ASSERT_TRUE(Login());
    EXPECT_NE(sync.userPacket->userID, alice);
    EXPECT_EQ(Data().Coin(), 200);
    EXPECT_EQ(Data().Level(), 1);
    EXPECT_EQ(Data().GetStageScore(11), 0) << "Alice's records stay hers";
    // Nothing may stay marked as changed, or Alice's stages would be uploaded into Bob's account.
    EXPECT_EQ(Data().GetDirtyStages().Count(), 0);
    EXPECT_EQ(SettingsStore::Current().GetString(SettingKeys::FACEBOOK_ID, ""),
              social->CurrentAccessToken()->userId);

    // A fresh device has no local copy, so the values below can come from the server alone; Bob's
    // login left them untouched.
    NewDevice("Alice");
    ASSERT_TRUE(Login());
    EXPECT_EQ(Data().Coin(), 900);
    EXPECT_EQ(Data().Level(), 12);
    EXPECT_EQ(Data().GetStageScore(11), 500);
}

TEST_P(SyncTest, AStoredIdOfZeroIsNoOtherAccount) {
    // An id of "0" counts as nobody. Taken for another account, it would make the login discard
    // the 300 coins and level 4, as it did for Bob above.
    SettingsStore::Current().SetString(SettingKeys::FACEBOOK_ID, "0");
    Data().SetCoin(300);
    Data().SetLevel(4);
    ASSERT_TRUE(Login());
    EXPECT_EQ(Data().Coin(), 300);
    EXPECT_EQ(Data().Level(), 4);
}

// gtest matches by suite name, so this also runs the SyncTest cases of the other test files linked
// with it, once per engine. The engine's name ends the test's name, as in
// Engines/SyncTest.AStoredIdOfZeroIsNoOtherAccount/sqlite.
INSTANTIATE_TEST_SUITE_P(Engines, SyncTest, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pomerel::test
