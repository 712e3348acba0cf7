// An attempt played again from its replay: the inputs the board logs, the replay's text, and the
// replay played on a timeline of its own ending as the attempt did.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/AttemptReplay.h"
#include "board/Board.h"
#include "board/ReplayRecord.h"
#include "device/KelMisc.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

// A shipped level's text, read as the game reads it.
std::string LevelFile(int number) {
    // The root must be set before the read. A file that cannot be read gives empty text here, not
    // an error.
    LevelResources::SetRoot(POMEREL_RESOURCES);
    return LevelResources::ReadText(LevelResources::LevelName(number)).value_or("");
}

// The id comes from the caller and not from the text, so a text can be played under any number, as
// the long level is under 3.
LevelModel ReadLevel(const std::string& text, int number) {
    auto level = LevelText::ReadLevel(text);
    EXPECT_TRUE(level.has_value());
    level->id = number;
    LevelManager::ApplyScores(*level);
    return *level;
}

LevelModel ShippedLevel(int number) {
    return ReadLevel(LevelFile(number), number);
}

// A board of 30 moves with an empty middle column, long enough for a booster, a free item and a
// hammer before it is won (what was once the third shipped level, kept here as it was).
std::string LongLevelText() {
    std::ifstream in(std::string(POMEREL_SOURCE_DIR) + "/tests/board/fixtures/empty_column_level.txt");
    std::ostringstream text;
    // Copies the file whole, line ends included, since the same text is also hashed for the
    // replay's MD5.
    text << in.rdbuf();
    return std::move(text).str();
}

// Plays the board as a device does: the clock moves by frames (and has run for a while before the
// level), a tap lands on a frame once the board takes one.  `act` may do something else at a frame.
void PlayByFrames(Board& board, Timeline& clock, const std::function<void(Board&, int)>& act) {
    int frame = 0;
    // Going on until the clock is idle, even once the game is over, completes the pending work
    // before a caller reads the result. The cap of 60 * 60 * 30 = 108000 frames ends a game that
    // never finishes.
    for (; frame < 60 * 60 * 30 && (board.GameState() == GameState::Playing || !clock.Idle()); ++frame) {
        clock.AdvanceBy(Timeline::kFrame);
        // Runs after the clock has moved and before the board is asked whether it takes a tap, so
        // if `act` makes the board busy, no tap follows in the same frame.
        if (act) act(board, frame);
        if (!board.IsTouchable || board.GameState() != GameState::Playing || board.IsBusy()) continue;
        for (auto& group : board.cellGroups) {
            if (board.WouldMatch(*group.front())) {
                board.Touch(*group.front());
                // One tap a frame, and the loop must be left at once: the tap may change the
                // groups being walked.
                break;
            }
        }
    }
}

TEST(AttemptReplayTest, AnAttemptPlayedByFramesPlaysAgainToTheSameEnd) {
    const LevelModel level = ReadLevel(LongLevelText(), 3);
    Timeline clock;
    // With a start other than zero, an input stamped with the clock's reading instead of the time
    // since the attempt began would not fit a replay on another clock.
    clock.AdvanceBy(123.4567);  // the game's clock has run before the level began
    Attempt attempt(987654321, &clock);
    attempt.SelectedBoostItems = {UserItemType::BoostBomb};
    Board board(level, std::move(attempt), nullptr);
    ASSERT_TRUE(board.StartGame());
    bool boosted = false, hammered = false;
    PlayByFrames(board, clock, [&](Board& b, int frame) {
        // The flag makes this happen once, at the first frame past 200 at which the board is free,
        // so the free item lands between ordinary taps.
        if (frame > 200 && !boosted && b.IsTouchable && !b.IsBusy()) {
            b.AddFreeBoost(ItemType::Rainbow);
            boosted = true;
        }
        if (frame > 400 && !hammered && b.IsTouchable && !b.IsBusy() && b.GameState() == GameState::Playing) {
            b.ActiveActionItem = UserItemType::Hammer;
            for (auto& cell : b.cells) {
                // Touch is tried only on cells that would match, and the search ends at the first
                // one the board accepts.
                if (b.WouldMatch(cell) && b.Touch(cell).Accepted()) break;
            }
            hammered = true;
        }
        // Show time is cut short at whichever multiple of 97 falls within it, not at its start.
        if (b.inShowTime && frame % 97 == 0) b.SkipShowTime();
    });
    const AttemptResult played = board.Play().Result();
    ASSERT_TRUE(played.Won());
    const auto& inputs = board.Play().Inputs;
    ASSERT_GT(inputs.size(), 3u);
    // The free item waits until after frame 200, so an ordinary tap has to come first in the log.
    EXPECT_EQ(inputs.front().kind, AttemptInput::Kind::Tap);
    // Proves that the hammer was really used and logged with its tool; without this the test could
    // pass on plain taps alone.
    EXPECT_NE(std::find_if(inputs.begin(), inputs.end(),
                           [](const AttemptInput& i) { return i.tool == UserItemType::Hammer; }),
              inputs.end());

    const ReplayRecord replay = ReplayRecord::Of(board.Play(), KelMisc::Md5Sum(LongLevelText()));
    std::string why;
    // The replay played below is the one read back from text, so anything lost in writing or
    // reading, such as digits of a time, would show up in the comparison of the inputs or in the
    // outcome.
    const auto read = ReplayRecord::Read(replay.Text(), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->inputs, replay.inputs);
    EXPECT_EQ(read->seed, 987654321u);

    const AttemptReplay::Outcome again = AttemptReplay::Play(level, *read);
    ASSERT_TRUE(again.played) << again.why;
    // The result is compared field by field, so a failure names the part that came out
    // differently.
    EXPECT_EQ(again.result.state, played.state);
    EXPECT_EQ(again.result.score, played.score);
    EXPECT_EQ(again.result.stars, played.stars);
    EXPECT_EQ(again.result.movesUsed, played.movesUsed);
    EXPECT_EQ(again.result.itemsUsed, played.itemsUsed);
    EXPECT_EQ(again.result.goalsLeft, played.goalsLeft);
}

TEST(AttemptReplayTest, ATapTheBoardRefusesAtItsTimeFailsTheReplay) {
    const LevelModel level = ShippedLevel(1);
    Timeline clock;
    Board board(level, Attempt(5, &clock), nullptr);
    ASSERT_TRUE(board.StartGame());
    PlayByFrames(board, clock, nullptr);
    ReplayRecord replay = ReplayRecord::Of(board.Play(), KelMisc::Md5Sum(LevelFile(1)));
    // The first altered replay below changes inputs[1], so there must be at least two inputs.
    ASSERT_GE(replay.inputs.size(), 2u);

    ReplayRecord early = replay;  // the second tap while the first move still runs
    // Still later than the first tap, so the inputs stay in order and only the board's state at
    // that moment stands against the tap.
    early.inputs[1].time = early.inputs[0].time + 0.01;
    EXPECT_FALSE(AttemptReplay::Play(level, early).played);

    ReplayRecord late = replay;  // a tap after the level was over
    late.inputs.push_back({.time = late.inputs.back().time + 600, .x = 4, .y = 4});
    const auto outcome = AttemptReplay::Play(level, late);
    EXPECT_FALSE(outcome.played);
    // Checks the reason as well, so that a replay failing for some other cause does not pass for a
    // refused tap.
    EXPECT_NE(outcome.why.find("refused"), std::string::npos);

    ReplayRecord otherSeed = replay;  // the same taps on other pieces end otherwise
    otherSeed.seed = 6;
    const auto other = AttemptReplay::Play(level, otherSeed);
    // Either ending will do: on other pieces a tap may be refused, or all may be accepted and lead
    // to another score.
    EXPECT_TRUE(!other.played || other.result.score != board.Play().Result().score);
}

TEST(AttemptReplayTest, AForkCarriesTheInputsAndTimesThemOnItsOwnClock) {
    const LevelModel level = ShippedLevel(2);
    Timeline clock;
    // The fork's clock starts at its own zero while this one is already 50 ahead, so copying the
    // start time unchanged would give the fork a wrong elapsed time.
    clock.AdvanceBy(50);
    Board board(level, Attempt(11, &clock), nullptr);
    ASSERT_TRUE(board.StartGame());
    while (!board.IsSettled() && !clock.Idle()) clock.AdvanceTo(clock.NextTime());
    for (auto& group : board.cellGroups) {
        // One accepted tap is enough to give the fork a log that is not empty.
        if (board.Touch(*group.front()).Accepted()) break;
    }
    while (!board.IsSettled() && !clock.Idle()) clock.AdvanceTo(clock.NextTime());
    const double elapsed = board.Play().Elapsed();
    Timeline other;
    auto fork = board.Fork(nullptr, &other);
    ASSERT_TRUE(fork);
    EXPECT_EQ(fork->Play().Inputs, board.Play().Inputs);
    // Compared with a tolerance of a few rounding steps, as the two values are worked out from
    // different clock readings.
    EXPECT_DOUBLE_EQ(fork->Play().Elapsed(), elapsed);
}

TEST(AttemptReplayTest, ReadingAReplayRefusesWhatAGameNeverWrites) {
    // An MD5 in hex has 32 digits. Read is given no level to compare it with, so any hex digits of
    // that length serve.
    const std::string md5(32, 'a');
    // Builds a replay in which only the inputs, or fields added after the stars, vary. A case made
    // with it is therefore refused for the part it changes.
    auto text = [&](const std::string& inputs, const std::string& rest = "") {
        return R"({"rules":1,"level":4,"levelMD5":")" + md5 + R"(","seed":7,"boosters":[],"inputs":[)" +
               inputs + R"(],"score":100,"stars":1)" + rest + "}";
    };
    std::string why;
    // The template itself must be accepted first; otherwise every refusal below could come from a
    // mistake in the template.
    ASSERT_TRUE(ReplayRecord::Read(text(R"({"t":1.5,"tap":[2,3]},{"t":2,"extraMove":5})"), why)) << why;
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{"},
        {"nested too deeply", std::string(200, '[') + std::string(200, ']')},
        {"a cell off the board", text(R"({"t":1,"tap":[9,0]})")},
        {"times out of order", text(R"({"t":2,"tap":[1,1]},{"t":1,"tap":[1,1]})")},
        {"a negative time", text(R"({"t":-1,"tap":[1,1]})")},
        {"a time that is not a number", text(R"({"t":"1","tap":[1,1]})")},
        {"an unknown tool", text(R"({"t":1,"tap":[1,1],"tool":"BoostBomb"})")},
        {"an unknown input", text(R"({"t":1,"jump":true})")},
        {"too many extra moves", text(R"({"t":1,"extraMove":100000})")},
        {"a free boost that is no item", text(R"({"t":1,"freeBoost":"SuperBomb"})")},
        {"a booster twice",
         R"({"rules":1,"level":4,"levelMD5":")" + md5 +
             R"(","seed":7,"boosters":["BoostBomb","BoostBomb"],"inputs":[],"score":1,"stars":1})"},
        {"a short MD5", R"({"rules":1,"level":4,"levelMD5":"abc","seed":7,"inputs":[],"score":1,"stars":1})"},
        {"a negative seed",
         R"({"rules":1,"level":4,"levelMD5":")" + md5 + R"(","seed":-7,"inputs":[],"score":1,"stars":1})"},
        {"a level past the last",
         R"({"rules":1,"level":5000,"levelMD5":")" + md5 + R"(","seed":7,"inputs":[],"score":1,"stars":1})"},
        {"four stars",
         R"({"rules":1,"level":4,"levelMD5":")" + md5 + R"(","seed":7,"inputs":[],"score":1,"stars":4})"},
        {"too large", text(R"({"t":1,"tap":[1,1]})",
                           R"(,"pad":")" + std::string(ReplayRecord::kMaxTextBytes, 'x') + "\"")},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReplayRecord::Read(c.text, why)) << c.what;

    std::string many;
    // The loop includes kMaxInputs itself, so it writes one entry more than the limit. A comma
    // goes before each entry but the first, which keeps the list valid JSON.
    for (size_t i = 0; i <= ReplayRecord::kMaxInputs; ++i)
        many += std::string(i ? "," : "") + R"({"t":1,"tap":[1,1]})";
    EXPECT_FALSE(ReplayRecord::Read(text(many), why)) << "too many inputs";
}

}  // namespace
}  // namespace pomerel::test
