// replay FILE: plays a recorded game again and checks that it goes the same way: every tap taken
// at the same virtual time, and the same end (state, score, stars, moves and goals left).  Exits 1
// naming the first difference.
#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>

#include "SimCommand.h"
#include "SimLevelArgs.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "device/KelMisc.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace pomerel::sim {

// Checks the shape of the recording first, then rebuilds the level and boosters, starts one game
// from the recorded seed and feeds it the taps in order. Before each tap the game runs on until it
// can take one, and its clock must then agree with the recorded time, so a drift shows at the
// first tap it touches and not only in the final result. The recorded result is compared last,
// once the game has ended.
int RunReplay(const SimArgs& args) {
    if (args.args.size() != 1) return UsageError(args);
    const std::string& path = args.args[0];
    std::string reason;
    auto text = ReadFile(path, reason);
    if (!text) return Failure(args, path, reason);
    // A replay comes from anywhere: one too deep is refused before the parser can take the stack.
    if (!KelMisc::JsonNestingWithin(*text)) return Failure(args, path, "not a replay (nested too deeply)");
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    nlohmann::ordered_json replay = nlohmann::ordered_json::parse(*text, nullptr, false);
    // Each contains() must come before the [] on the same key, because [] on a non-const object
    // would insert a missing key as null. The seed must be unsigned: 0 passes, -1 and 1.5 do not.
    if (replay.is_discarded() || !replay.is_object() || !replay.contains("level") ||
        !replay["level"].is_string() || !replay.contains("seed") || !replay["seed"].is_number_unsigned() ||
        !replay.contains("taps") || !replay["taps"].is_array() || !replay.contains("final") ||
        !replay["final"].is_object()) {
        return Failure(args, path, "not a replay (level, seed, taps and final are needed)");
    }
    auto level = LevelText::ReadLevel(replay["level"].get<std::string>(), &reason);
    if (!level) return Failure(args, path, "its level is not a level: " + reason);
    LevelManager::ApplyScores(*level);
    std::vector<UserItemType> boosters;
    // Boosters may be left out, which means none. A name that is not a string fails like an
    // unknown one.
    if (replay.contains("boosters") && replay["boosters"].is_array()) {
        for (const auto& name : replay["boosters"]) {
            auto type = name.is_string() ? EnumFromName<UserItemType>(name.get<std::string>()) : std::nullopt;
            if (!type) return Failure(args, path, "names a booster the game does not have");
            boosters.push_back(*type);
        }
    }

    LogCapture quiet;
    SimGame game;
    if (!game.Start(*level, replay["seed"].get<uint64_t>(), boosters))
        return Failure(args, path, "its level cannot be played");
    const auto& taps = replay["taps"];
    for (size_t k = 0; k < taps.size(); ++k) {
        const auto& entry = taps[k];
        auto tap = entry.contains("tap") && entry["tap"].is_string()
                       ? SimTap::Parse(entry["tap"].get<std::string>())
                       : std::nullopt;
        // The tap text must be in the form SimTap::Parse reads; RunPlay writes it with Text().
        // Messages count taps from 1, the loop from 0.
        if (!tap || !entry.contains("time") || !entry["time"].is_number()) {
            return Failure(args, path, "tap " + std::to_string(k + 1) + " is not a tap");
        }
        const double time = entry["time"].get<double>();
        const std::string where = "tap " + std::to_string(k + 1) + " (" + tap->Text() + ")";
        if (!game.WaitForTap()) return Failure(args, "difference", where + ": the level was over before it");
        // Times are doubles, so they are compared with a tolerance: a gap of 1e-10 s passes, one
        // of 0.001 s is a difference.
        if (std::abs(game.Now() - time) > 1e-9) {
            return Failure(args, "difference",
                           where + ": the board took taps at " + std::to_string(game.Now()) +
                               " s, the replay tapped at " + std::to_string(time) + " s");
        }
        if (!game.Tap(*tap)) return Failure(args, "difference", where + ": the board refused it");
    }
    // Without this, a recording whose tail was cut off would pass the tap checks. For a recording
    // with no taps it is the first check of the game's course.
    if (game.WaitForTap()) return Failure(args, "difference", "the level goes on after the last tap");
    const SimResult result = game.Finish();
    const auto now = nlohmann::ordered_json::parse(ResultJsonFields(result));
    // The loop goes over the recorded fields, so a field that only the new result has is not
    // compared. The contains() test also guards the [] on the const object, which must not be used
    // with a missing key.
    for (const auto& [key, expected] : replay["final"].items()) {
        if (!now.contains(key) || now[key] != expected) {
            return Failure(args, "difference",
                           key + ": recorded " + expected.dump() + ", now " +
                               (now.contains(key) ? now[key].dump() : std::string("missing")));
        }
    }
    std::cout << "replay " << path << ": same game, " << taps.size() << " taps, "
              << now["state"].get<std::string>() << ", score " << result.score << '\n';
    return ExitOk;
}

}  // namespace pomerel::sim
