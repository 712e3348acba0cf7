// The editor's level list, load and save against the real server, for an administrator and for a
// player who is not one.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "SyncFixture.h"
#include "editor/EditorDocument.h"
#include "editor/EditorServer.h"
#include "foundation/Log.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

// Takes levels from an EditorDocument through EditorServer to the real server and back, and
// compares them as LevelText writes them. Tests sign in, with BecomeAdmin where the right is
// needed, and call the Save, Load and List helpers, which pump until the callback has answered.
// Shown records the busy switches and messages in the order they come, so a test can check the
// whole sequence over several calls. The last server test runs the pomerel-sim program as a
// separate process and reads the files it writes.
struct Shown {
    std::vector<std::string> messages;
    std::vector<bool> busy;
    // The callbacks hold a pointer to this object, so it must stay in place until the call has
    // answered. The message's second argument is ignored.
    EditorCallView View() {
        return {[this](bool shown) { busy.push_back(shown); },
                [this](const std::string& text, double) { messages.push_back(text); }};
    }
};

class EditorServerTest : public SyncTest {
protected:
    void BecomeAdmin() {
        // The order matters: the first login yields the user ID that the grant needs, and the
        // second signs in again with the right in place.
        ASSERT_TRUE(Login());
        ASSERT_EQ(server->Admin({"grant", std::to_string(Sync_().userPacket->userID)}), 0);
        ASSERT_TRUE(Login());
    }

    std::optional<bool> Save(const LevelModel& level, Shown& shown) {
        // Empty means no answer came, while false means the save was answered and failed.
        std::optional<bool> saved;
        EditorServer::SaveStage(level, shown.View(), [&](bool ok) { saved = ok; });
        EXPECT_TRUE(PumpUntil([&] { return saved.has_value(); }));
        return saved;
    }

    std::optional<LevelModel> Load(int number, Shown& shown) {
        // A flag of its own, because an empty level is a valid answer and could not be told from
        // no answer at all.
        bool answered = false;
        std::optional<LevelModel> level;
        EditorServer::LoadStage(number, shown.View(), [&](std::optional<LevelModel> got) {
            answered = true;
            level = std::move(got);
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; }));
        return level;
    }

    std::vector<LevelListModel> List(Shown& shown) {
        // As in Load, an empty list is also an answer, so the wait goes by the flag.
        bool answered = false;
        std::vector<LevelListModel> slots;
        EditorServer::LoadLevelList(shown.View(), [&](std::vector<LevelListModel> got) {
            answered = true;
            slots = std::move(got);
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; }));
        return slots;
    }
};

TEST_P(EditorServerTest, AnAdministratorSavesListsAndLoadsBackTheSameText) {
    BecomeAdmin();
    EditorDocument document(4);
    EditorObject farm;
    farm.blockObstacleType = LevelModel::BlockLayerType::CarrotFarm;
    document.Paint(3, 3, &farm);
    document.SetMove(30);
    // Takes the goals from the painted board first, so the goal set by hand on the next line comes
    // second.
    document.CountGoals();
    document.SetGoal(LevelModel::MissionType::Block_2, 25);  // after the carrots: the order is kept
    const auto finished = document.Finished();

    Shown shown;
    EXPECT_EQ(Save(finished, shown), std::optional<bool>(true));
    const auto slots = List(shown);
    ASSERT_EQ(slots.size(), 2001u);
    // Slots count from zero, so level 4 is at index 3. Its one carrot farm counts as nine carrots.
    EXPECT_EQ(slots[3].missions.GetValue(LevelModel::MissionType::Carrot), 9);
    // Level 3 was never saved: its slot is in the list but has no goals.
    EXPECT_TRUE(slots[2].missions.Empty());
    const auto loaded = Load(4, shown);
    ASSERT_TRUE(loaded.has_value());
    // Comparing the written text covers the board, the moves and the order of the goals at once.
    EXPECT_EQ(LevelText::WriteLevel(*loaded), LevelText::WriteLevel(finished));
    EXPECT_EQ(shown.messages, (std::vector<std::string>{"Level Saved!", "Level List Loaded!", "Level Loaded!"}));
    // One true and one false for each of the three calls.
    EXPECT_EQ(shown.busy, (std::vector<bool>{true, false, true, false, true, false}));

    // A level the server does not hold loads as nothing: the editor starts a new one.
    LogCapture log;
    EXPECT_FALSE(Load(9, shown).has_value());
}

TEST_P(EditorServerTest, ARefusedSaveShowsTheServersMessage) {
    BecomeAdmin();
    EditorDocument document(0);  // a number the server refuses
    document.SetGoal(LevelModel::MissionType::Block_1, 10);
    Shown shown;
    EXPECT_EQ(Save(document.Finished(), shown), std::optional<bool>(false));
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_NE(shown.messages[0].find("not saved"), std::string::npos) << shown.messages[0];
}

TEST_P(EditorServerTest, APlayerWhoIsNotAnAdministratorGetsNothing) {
    ASSERT_TRUE(Login());
    Shown shown;
    LogCapture log;
    EditorDocument document(2);
    document.SetGoal(LevelModel::MissionType::Block_1, 10);
    EXPECT_EQ(Save(document.Finished(), shown), std::optional<bool>(false));
    // Checked before the list and the load, which report to the same Shown.
    EXPECT_EQ(shown.messages, (std::vector<std::string>{"administrators only"}));
    EXPECT_TRUE(List(shown).empty());
    EXPECT_FALSE(Load(2, shown).has_value());
}

TEST_P(EditorServerTest, WithoutANetworkTheListIsEmpty) {
    PointAt("http://127.0.0.1:1");
    Shown shown;
    LogCapture log;
    EXPECT_TRUE(List(shown).empty());
    // Busy is switched off again after a failure too, so the editor is not left waiting.
    EXPECT_EQ(shown.busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(shown.messages.empty());
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The developers' download, as the real pomerel-sim: only an administrator gets the levels, written
// as the game ships them (the level text as saved, a list naming exactly those levels).
TEST_P(EditorServerTest, TheSimulatorDownloadsTheEditorsLevelsAsShippedFiles) {
    TempDir folder;
    const auto sim = [&](const std::string& name) {
        const std::string command = std::string(POMEREL_SIM) + " levels download --server " + server->BaseUrl() +
                                    " --name " + name + " --out " + (folder.Path() / "levels").string() +
                                    " >/dev/null 2>" + (folder.Path() / "err").string();
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code, so it has to be unpacked. A run that
        // did not exit normally becomes -1, which matches neither expected code.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // Runs before BecomeAdmin, so no account has been granted the right yet.
    EXPECT_EQ(sim("Mallory"), 1);
    EXPECT_NE(ReadText(folder.Path() / "err").find("not an administrator"), std::string::npos);

    BecomeAdmin();
    EditorDocument document(3);
    document.SetGoal(LevelModel::MissionType::Block_2, 20);  // kept before Block_1 all the way
    document.SetGoal(LevelModel::MissionType::Block_1, 12);
    Shown shown;
    ASSERT_EQ(Save(document.Finished(), shown), std::optional<bool>(true));
    // The name is the one the test's login uses, so the program signs in to the account that was
    // just granted the right.
    ASSERT_EQ(sim("Alice"), 0) << ReadText(folder.Path() / "err");
    EXPECT_EQ(ReadText(folder.Path() / "levels" / "level_3.txt"), LevelText::WriteLevel(document.Finished()));
    const auto list = LevelText::ReadLevelList(ReadText(folder.Path() / "levels" / "list.txt"));
    ASSERT_TRUE(list.has_value());
    // The shipped list names only the saved level, unlike the editor's list, which has a slot for
    // each of 2001 numbers.
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().missions, document.Level().missions);
}

// The simulator test runs for both engines as well, each time against that run's own server
// address.
INSTANTIATE_TEST_SUITE_P(Engines, EditorServerTest, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pomerel::test
