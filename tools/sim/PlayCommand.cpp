// play (--level N | --level-file FILE) [--runs R] [--seed S] [--bot random|greedy|lookahead]
//      [--boosters rocket,bomb,rainbow] [--record FILE] [--plays FILE] [--json]
// Plays the level R times with a bot and prints what happened.  --plays writes one line a run, in
// the play log's own fields, so that a server can be fed the plays as the game would report them.  The same seed gives the same
// results; only tapsPerSecond, a measurement, changes from run to run.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "bots/SimBot.h"
#include "SimCommand.h"
#include "SimLevelArgs.h"
#include "SimRuns.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "level/LevelText.h"

namespace pomerel::sim {

// Reads the options in one pass, loads the level, then plays it run after run, each from its own
// seed derived from --seed, and adds each result to one tally that the printed figures come from.
// The first run is special: its level text, seed, boosters, taps and result become the recording
// that the replay command checks. The summary is printed last, so a bad option, an unreadable
// level or a level that no run could play returns before it.
int RunPlay(const SimArgs& args) {
    uint64_t runs = 100, seed = 1;
    BotKind bot = BotKind::Greedy;
    std::vector<UserItemType> boosters;
    std::string record;
    std::string playsFile;
    bool json = false;
    const auto& a = args.args;
    for (size_t i = 0; i < a.size(); ++i) {
        // An option that needs a value but stands last finds none and ends in the usage error.
        const bool hasValue = i + 1 < a.size();
        if (a[i] == "--json") {
            json = true;
        } else if (a[i] == "--level" || a[i] == "--level-file") {
            // This only checks that a value follows and steps over it; LoadLevel goes through the
            // same arguments again after the loop to get the level.
            if (!hasValue) return UsageError(args);
            ++i;
        } else if (a[i] == "--runs" && hasValue) {
            // The ++i takes the value, so the loop goes on at the next option. Zero parses as a
            // whole number but is refused, since the run loop would then play nothing.
            if (!ParseWhole(a[++i], runs) || runs == 0)
                return Failure(args, "--runs", "needs a whole number above 0");
        } else if (a[i] == "--seed" && hasValue) {
            if (!ParseWhole(a[++i], seed)) return Failure(args, "--seed", "needs a whole number");
        } else if (a[i] == "--bot" && hasValue) {
            if (!ParseBot(a[++i], bot)) return Failure(args, "--bot", "is random, greedy or lookahead");
        } else if (a[i] == "--boosters" && hasValue) {
            auto parsed = ParseBoosters(a[++i]);
            if (!parsed) return Failure(args, "--boosters", "is a list of rocket, bomb and rainbow");
            boosters = *parsed;
        } else if (a[i] == "--record" && hasValue) {
            record = a[++i];
        } else if (a[i] == "--plays" && hasValue) {
            playsFile = a[++i];
        } else {
            return UsageError(args);
        }
    }
    std::string reason;
    auto level = LoadLevel(a, reason);
    if (!level) return Failure(args, "level", reason);

    // The board's diagnostics ("Shuffle", "No Groups, change color") are not the simulator's output.
    LogCapture quiet;
    // The stream stays closed unless --plays names a file, so is_open() serves as the switch
    // below. Opening it before the first run makes an unwritable path fail before time is spent on
    // playing.
    std::ofstream plays;
    if (!playsFile.empty()) {
        plays.open(playsFile, std::ios::binary | std::ios::trunc);
        if (!plays) return Failure(args, playsFile, "cannot be written");
    }
    // A booster type that was not asked for counts 0, so each play line carries all three fields.
    auto boostersOf = [&](UserItemType type) { return std::count(boosters.begin(), boosters.end(), type); };
    RunTally tally;
    nlohmann::ordered_json replay;
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t run = 0; run < runs; ++run) {
        // The recording stores this derived seed, not the one from --seed, so a replay needs no
        // run number.
        const uint64_t runSeed = RunSeed(seed, run);
        std::vector<SimTap> taps;
        // Taps are collected for run 0 only; the other runs pass null because just one game is
        // recorded.
        const SimResult result = PlayOnce(*level, runSeed, bot, boosters, run == 0 ? &taps : nullptr);
        tally.Add(result);
        // A refused run writes no line, so --runs 100 may give fewer than 100 lines.
        if (plays.is_open() && !result.refused) {
            plays << nlohmann::ordered_json{{"stage", level->id},
                                            {"score", result.score},
                                            {"moved", result.movesUsed},
                                            {"moveLeft", result.movesLeft},
                                            {"boostRocket", boostersOf(UserItemType::BoostRocket)},
                                            {"boostBomb", boostersOf(UserItemType::BoostBomb)},
                                            {"boostRainbow", boostersOf(UserItemType::BoostRainbow)},
                                            {"isWin", result.state == GameState::Win ? 1 : 0}}
                         .dump()
                  << '\n';
        }
        if (run == 0 && !result.refused) {
            nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
            for (const SimTap& tap : taps) recorded.push_back({{"tap", tap.Text()}, {"time", tap.time}});
            // The level goes in as text, so the replay does not depend on the level file staying
            // as it was.
            replay["level"] = LevelText::WriteLevel(*level);
            replay["seed"] = runSeed;
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            for (auto type : boosters) names.push_back(std::string(NameOf(type)));
            replay["boosters"] = names;
            replay["taps"] = recorded;
            // RunReplay builds the same fields from its own result and compares them by name, so
            // both commands must go on using ResultJsonFields.
            replay["final"] = nlohmann::ordered_json::parse(ResultJsonFields(result));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Flushing here pushes out the buffered lines while an error, such as a full disk, can still
    // be reported; the stream's destructor would drop it silently.
    if (plays.is_open() && !plays.flush()) return Failure(args, playsFile, "cannot be written");

    if (!record.empty()) {
        std::ofstream out(record, std::ios::binary | std::ios::trunc);
        out << replay.dump(1) << '\n';
        if (!out) return Failure(args, record, "cannot be written");
    }
    const uint64_t played = tally.Played();
    if (played == 0) return Failure(args, "level", tally.refusal.empty() ? "cannot be played" : tally.refusal);
    nlohmann::ordered_json out;
    out["level"] = level->id;
    out["runs"] = runs;
    out["wins"] = tally.wins;
    out["winRate"] = tally.WinRate();
    out["avgMovesUsed"] = tally.AvgMovesUsed();
    out["stars"] = {tally.stars[0], tally.stars[1], tally.stars[2], tally.stars[3]};
    out["avgScore"] = tally.AvgScore();
    out["goalProgress"] = tally.GoalProgress();
    out["taps"] = tally.taps;
    // The time is measured around the whole run loop: 5000 taps in 2.5 s give 2000. The guard
    // avoids a division by zero.
    out["tapsPerSecond"] = seconds > 0 ? static_cast<double>(tally.taps) / seconds : 0.0;
    if (json) {
        std::cout << out.dump() << '\n';
    } else {
        std::cout << out.dump(2) << '\n';
    }
    return ExitOk;
}

}  // namespace pomerel::sim
