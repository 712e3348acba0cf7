// tap (--level N | --level-file FILE) [--seed S] TAP [TAP ...] [--json]
// Plays the given taps on the level's board, each once the board takes taps again, runs every
// sequence to its end and prints the state, the score, the goals left and the board.
// A TAP is X,Y (a cell), hammer@X,Y, horizontal@X,Y, vertical@X,Y or shuffle (the item granted).
#include <nlohmann/json.hpp>

#include <iostream>

#include "SimCommand.h"
#include "SimLevelArgs.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"

namespace pomerel::sim {

int RunTap(const SimArgs& args) {
    uint64_t seed = 1;
    std::vector<SimTap> taps;
    const auto& a = args.args;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "--json") continue;
        if (a[i] == "--level" || a[i] == "--level-file") {
            if (i + 1 >= a.size()) return UsageError(args);
            ++i;
        } else if (a[i] == "--seed" && i + 1 < a.size()) {
            if (!ParseWhole(a[++i], seed)) return Failure(args, "--seed", "needs a whole number");
        } else if (auto tap = SimTap::Parse(a[i])) {
            taps.push_back(*tap);
        } else {
            return Failure(args, a[i],
                           "is not a tap (X,Y, hammer@X,Y, horizontal@X,Y, vertical@X,Y or shuffle)");
        }
    }
    std::string reason;
    auto level = LoadLevel(a, reason);
    if (!level) return Failure(args, "level", reason);

    SimGame game;
    {
        LogCapture log;
        if (!game.Start(*level, seed, {})) {
            return Failure(args, "level", log.Lines().empty() ? "cannot be played" : log.Lines().front());
        }
    }
    int refused = 0;
    for (size_t k = 0; k < taps.size(); ++k) {
        const bool ready = game.WaitForTap();
        if (!ready || !game.Tap(taps[k])) {
            std::cerr << "pomerel-sim: tap: tap " << k + 1 << " (" << taps[k].Text() << ") refused"
                      << (ready ? "" : ": the level is over") << '\n';
            ++refused;
        }
    }
    const SimResult result = game.Finish();
    nlohmann::ordered_json out = nlohmann::ordered_json::parse(ResultJsonFields(result));
    out["refused"] = refused;
    out["board"] = nlohmann::ordered_json::parse(BoardJson(game.board()));
    std::cout << out.dump() << '\n';
    return ExitOk;
}

}  // namespace pomerel::sim
