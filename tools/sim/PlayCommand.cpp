// play (--level N | --level-file FILE) [--runs R] [--seed S] [--bot random|greedy]
//      [--boosters rocket,bomb,rainbow] [--record FILE] [--plays FILE] [--json]
// Plays the level R times with a bot and prints what happened.  --plays writes one line a run, in
// the play log's own fields, so that a server can be fed the plays as the game would report them.  The same seed gives the same
// results; only tapsPerSecond, a measurement, changes from run to run.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>

#include "SimBot.h"
#include "SimCommand.h"
#include "SimGame.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "level/LevelText.h"

namespace pomerel::sim {

namespace {

bool ParseCount(const std::string& text, uint64_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// The seed of one run, so a replay can start any run on its own.
uint64_t RunSeed(uint64_t seed, uint64_t run) {
    return seed * 1000003u + run;
}

int RunPlay(const SimArgs& args) {
    uint64_t runs = 100, seed = 1;
    BotKind bot = BotKind::Greedy;
    std::vector<UserItemType> boosters;
    std::string record;
    std::string playsFile;
    bool json = false;
    const auto& a = args.args;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool hasValue = i + 1 < a.size();
        if (a[i] == "--json") {
            json = true;
        } else if (a[i] == "--level" || a[i] == "--level-file") {
            if (!hasValue) return UsageError(args);
            ++i;
        } else if (a[i] == "--runs" && hasValue) {
            if (!ParseCount(a[++i], runs) || runs == 0)
                return Failure(args, "--runs", "needs a whole number above 0");
        } else if (a[i] == "--seed" && hasValue) {
            if (!ParseCount(a[++i], seed)) return Failure(args, "--seed", "needs a whole number");
        } else if (a[i] == "--bot" && hasValue) {
            if (!ParseBot(a[++i], bot)) return Failure(args, "--bot", "is random or greedy");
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
    uint64_t wins = 0, taps = 0, movesUsed = 0;
    int64_t scoreSum = 0;
    uint64_t stars[4] = {};
    uint64_t refused = 0;
    double progressSum = 0;
    nlohmann::ordered_json replay;
    std::ofstream plays;
    if (!playsFile.empty()) {
        plays.open(playsFile, std::ios::binary | std::ios::trunc);
        if (!plays) return Failure(args, playsFile, "cannot be written");
    }
    auto boostersOf = [&](UserItemType type) { return std::count(boosters.begin(), boosters.end(), type); };
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t run = 0; run < runs; ++run) {
        SimGame game;
        const uint64_t runSeed = RunSeed(seed, run);
        if (!game.Start(*level, runSeed, boosters)) {
            ++refused;
            continue;
        }
        Random botRandom(runSeed ^ 0x9E3779B97F4A7C15ull);
        nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
        // A level ends within its moves; the bound only guards against a board that never ends.
        for (int tap = 0; tap < 10000 && game.WaitForTap(); ++tap) {
            const SimTap chosen = ChooseTap(game, bot, game.LegalTaps(), botRandom);
            if (run == 0) recorded.push_back({{"tap", chosen.Text()}, {"time", game.Now()}});
            game.Tap(chosen);
            ++taps;
        }
        const SimResult result = game.Finish();
        wins += result.state == GameState::Win;
        movesUsed += result.movesUsed;
        scoreSum += result.score;
        progressSum += result.goalProgress;
        ++stars[std::clamp(result.stars, 0, 3)];
        if (plays.is_open()) {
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
        if (run == 0) {
            replay["level"] = LevelText::WriteLevel(*level);
            replay["seed"] = runSeed;
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            for (auto type : boosters) names.push_back(std::string(NameOf(type)));
            replay["boosters"] = names;
            replay["taps"] = recorded;
            replay["final"] = nlohmann::ordered_json::parse(ResultJsonFields(result));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (plays.is_open() && !plays.flush()) return Failure(args, playsFile, "cannot be written");
    if (!record.empty()) {
        std::ofstream out(record, std::ios::binary | std::ios::trunc);
        out << replay.dump(1) << '\n';
        if (!out) return Failure(args, record, "cannot be written");
    }
    const uint64_t played = runs - refused;
    if (played == 0) {
        return Failure(args, "level", quiet.Lines().empty() ? std::string("cannot be played") : quiet.Lines().front());
    }
    nlohmann::ordered_json out;
    out["level"] = level->id;
    out["runs"] = runs;
    out["wins"] = wins;
    out["winRate"] = static_cast<double>(wins) / played;
    out["avgMovesUsed"] = static_cast<double>(movesUsed) / played;
    out["stars"] = {stars[0], stars[1], stars[2], stars[3]};
    out["avgScore"] = static_cast<double>(scoreSum) / played;
    out["goalProgress"] = progressSum / static_cast<double>(played);
    out["taps"] = taps;
    out["tapsPerSecond"] = seconds > 0 ? static_cast<double>(taps) / seconds : 0.0;
    if (json) {
        std::cout << out.dump() << '\n';
    } else {
        std::cout << out.dump(2) << '\n';
    }
    return ExitOk;
}

}  // namespace pomerel::sim
