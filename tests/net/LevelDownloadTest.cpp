// The development download of levels from the server's editor store.
#include <fstream>

#include "SyncFixture.h"
#include "foundation/Log.h"
#include "level/LevelDownload.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"
#include "net/ServerEnvelope.h"

namespace pomerel::test {
namespace {

// A file that cannot be opened reads as an empty string, so a missing result shows up as a failed
// check instead of an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(SyncTest, TheDevelopmentDownloadWritesTheServersLevelsAndAGaplessList) {
    auto& sync = Sync_();
    ASSERT_TRUE(Login());
    // The grant happens on the server's side and needs the user id that the login brought; the
    // sync after it fetches a fresh user packet.
    ASSERT_EQ(server->Admin({"grant", std::to_string(sync.userPacket->userID)}), 0);
    ASSERT_TRUE(Sync());

    auto level = LevelText::ReadLevel(ReadFile(std::string(POMEREL_RESOURCES) + "/Levels/level_1.txt"));
    ASSERT_TRUE(level.has_value());
    // The bundled level 1 is saved under id 2, so the fetch of levels 1 to 3 below meets one
    // stored level between two that do not exist.
    level->id = 2;
    level->move = 17;
    ServerEnvelope::Params save;
    save["sessionToken"] = sync.SessionToken();
    save["levelData"] = KelMisc::EncodeBase64(LevelText::WriteLevel(*level));
    save["appVersion"] = sync.client.appVersion;
    bool saved = false;
    KelWWW::Instance().POST(
        sync.client.serverUrl + "/Editor/save_stage", ServerEnvelope::Form(save),
        [&](const auto& text) { saved = ServerEnvelope::Read(text).ok; }, 10);
    ASSERT_TRUE(PumpUntil([&] { return saved; }));

    TempDir folder;
    std::vector<std::string> messages;
    std::vector<bool> busy;
    LevelDownloadView view{[&](bool shown) { busy.push_back(shown); },
                           [&](const std::string& text, double) { messages.push_back(text); }};
    LogCapture log;
    LevelDownload::FetchServerLevels(folder.Path(), view, 3);
    // The network answers for real; the 0.2-second steps between levels run on the game's clock.
    while (!Timeline::Main().Idle() || HttpClient::Instance().InFlight() > 0) {
        ASSERT_TRUE(PumpUntil([] { return HttpClient::Instance().InFlight() == 0; }));
        Timeline::Main().AdvanceBy(0.2);
    }
    // Shown once and hidden once, although two of the three levels failed on the way.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Level List Loaded!", "Level Loaded!  2", "Fetched All Levels !!"}));
    EXPECT_TRUE(log.Contains("Error Level 1"));
    EXPECT_TRUE(log.Contains("Error Level 3"));
    const auto list = LevelText::ReadLevelList(ReadFile(folder / "list.txt"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1000u);
    // The server holds a single level, yet the written list runs without gaps: position 0 has id 1
    // and position 999 has id 1000.
    for (size_t p = 0; p < list->size(); ++p) ASSERT_EQ((*list)[p].id, static_cast<int>(p) + 1);
    EXPECT_EQ(ReadFile(folder / "level_2.txt"), LevelText::WriteLevel(*level));
    // A level that failed leaves no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder / "level_1.txt"));
}

TEST_P(SyncTest, TheDevelopmentDownloadNeedsAnAdministrator) {
    ASSERT_TRUE(Login());
    TempDir folder;
    LogCapture log;
    // With an empty view the outcome can be read from the log and the folder alone.
    LevelDownload::FetchServerLevels(folder.Path(), {}, 1);
    while (!Timeline::Main().Idle() || HttpClient::Instance().InFlight() > 0) {
        ASSERT_TRUE(PumpUntil([] { return HttpClient::Instance().InFlight() == 0; }));
        Timeline::Main().AdvanceBy(0.2);
    }
    EXPECT_TRUE(log.Contains("Error Level List"));
    EXPECT_TRUE(log.Contains("Error Level 1"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace pomerel::test
