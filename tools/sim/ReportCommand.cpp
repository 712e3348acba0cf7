// report [--from N] [--to M] [--runs R] [--lookahead-runs L] [--threads T] [--players FILE]
//        [--csv FILE] [--md FILE] [--png FILE]
// The designer's report over the shipped levels N..M: per level the win rate of each bot, the moves
// the greedy bot used, its stars and goal progress, how many runs of each bot were played (a level
// the board refuses plays none), the kinds the level holds, the target of the
// curve, and beside them the players' own figures when a play-log table is given.  Without an output
// named it prints the CSV table.
//
// The players' table is text: a header line naming the columns, then one line per level, the fields
// split by commas, tabs or spaces.  Columns are found by name, in any order and case, "_" and "-"
// ignored: "level" (or "id", "stage"), "starts" (or "plays"), "wins", "winrate" (worked out from
// wins and starts when absent; 0..1, or a percentage when it ends in "%"), "avgmovesused" (or
// "avgmoves", "moves"), "boosters" (or "boostersbought").  Lines starting with "#" are skipped.
#include <atomic>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "LevelTuner.h"
#include "ReportPlot.h"
#include "SimCommand.h"
#include "SimRuns.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel::sim {

namespace {

// Reads the players' table if one is given, loads the levels of the range into rows, lets a pool
// of threads fill in each row's bot results, and then writes the rows in level order as CSV,
// Markdown and plot points. The threads share only the row list and a counter that hands out its
// indexes; the tables are built after all threads have joined. In the players' figures a negative
// value means unknown and ends up as an empty cell, while starts and wins begin at 0.
struct PlayerFigures {
    double starts = 0, wins = 0, winRate = -1, avgMoves = -1, boosters = -1;
};

// One level of the report. The loading loop sets the number and the model; a worker thread later
// fills in the tallies and the kinds.
struct Row {
    int level = 0;
    LevelModel model;
    RunTally greedy, lookahead;
    std::string kinds;
};

// Takes a plain number or a percentage: "45%" gives 0.45 and "0.45" stays 0.45. The whole text
// must be a number, so "12x" fails, and so does a lone "%", because std::stod throws on the empty
// rest.
bool ParseDouble(std::string text, double& value) {
    bool percent = !text.empty() && text.back() == '%';
    if (percent) text.pop_back();
    try {
        size_t used = 0;
        value = std::stod(text, &used);
        if (used != text.size()) return false;
    } catch (...) {
        return false;
    }
    if (percent) value /= 100.0;
    return true;
}

// The added newline closes the last field, so no extra step is needed after the loop. Semicolons
// split too, and '\r' counts as a separator so that files with Windows line ends work: "7, 120\r"
// gives "7" and "120".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line + "\n") {
        if (c == ',' || c == '\t' || c == ' ' || c == '\n' || c == '\r' || c == ';') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

// Brings a column name to the form the alias table uses: "Win_Rate" and "win-rate" both become
// "winrate". Quotes are dropped as well. The cast to unsigned char is needed because std::tolower
// is undefined for negative values.
std::string Key(std::string name) {
    std::string key;
    for (char c : name) {
        if (c != '_' && c != '-' && c != '"')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// The players' figures per level, or nothing with the reason.
std::optional<std::map<int, PlayerFigures>> ReadPlayers(const std::string& path, std::string& reason) {
    auto text = ReadFile(path, reason);
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    // Maps the table's own column names to field positions. While it is empty the header has not
    // been read yet.
    std::map<std::string, size_t> column;
    std::map<int, PlayerFigures> figures;
    const std::map<std::string, std::string> aliases = {
        {"level", "level"},    {"id", "level"},    {"stage", "level"},       {"starts", "starts"},
        {"plays", "starts"},   {"wins", "wins"},   {"winrate", "winrate"},   {"avgmovesused", "moves"},
        {"avgmoves", "moves"}, {"moves", "moves"}, {"boosters", "boosters"}, {"boostersbought", "boosters"}};
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const auto fields = Fields(line);
        if (fields.empty() || fields[0][0] == '#') continue;
        // The first line that is neither blank nor a comment is the header. It either leaves at
        // least "level" in the map or ends the read, so this branch is taken once.
        if (column.empty()) {
            for (size_t i = 0; i < fields.size(); ++i) {
                auto alias = aliases.find(Key(fields[i]));
                // When two headers mean the same column, such as "id" and "stage", the leftmost
                // one counts.
                if (alias != aliases.end() && !column.count(alias->second)) column[alias->second] = i;
            }
            if (!column.count("level")) {
                reason = "its header line names no level column";
                return std::nullopt;
            }
            continue;
        }
        // Gives false when the column is absent, the line is too short or the field is not a
        // number. For a missing column or field the value keeps its default.
        auto get = [&](const std::string& name, double& value) {
            auto at = column.find(name);
            return at != column.end() && at->second < fields.size() && ParseDouble(fields[at->second], value);
        };
        int level = 0;
        if (!ParseWhole(fields[column["level"]], level)) {
            reason = "line " + std::to_string(lineNumber) + " has no level number";
            return std::nullopt;
        }
        PlayerFigures f;
        get("starts", f.starts);
        get("wins", f.wins);
        // Without a usable rate column it is worked out: 90 wins in 200 starts give 0.45. With no
        // starts it stays -1, unknown.
        if (!get("winrate", f.winRate)) f.winRate = f.starts > 0 ? f.wins / f.starts : -1;
        // 45 becomes 0.45, while values up to 1 are taken as fractions, so a bare 1 means every
        // play was won. "45%" has already been divided in ParseDouble.
        if (f.winRate > 1.0) f.winRate /= 100.0;  // a percentage without its sign
        get("moves", f.avgMoves);
        get("boosters", f.boosters);
        // A later line for the same level replaces the earlier one.
        figures[level] = f;
    }
    return figures;
}

// Names what is special on the board. The set removes repeats and sorts the names, so the same mix
// of kinds gives the same text wherever the cells lie. Holes, empty layers and plain blocks add
// nothing, and a level with nothing else gets "-".
std::string Kinds(const LevelModel& level) {
    std::set<std::string> kinds;
    for (const auto& cell : level.cells) {
        if (cell.isHole) continue;
        if (cell.blockLayer != LevelModel::BlockLayerType::None &&
            cell.blockLayer != LevelModel::BlockLayerType::Block)
            kinds.insert(std::string(NameOf(cell.blockLayer)));
        if (cell.coverLayer != LevelModel::CoverLayerType::None)
            kinds.insert(std::string(NameOf(cell.coverLayer)));
    }
    std::string out;
    for (const auto& kind : kinds) out += (out.empty() ? "" : "+") + kind;
    return out.empty() ? "-" : out;
}

std::string Fixed(double value, int digits = 3) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

bool ParseCount(const std::string& text, int& value) {
    return ParseWhole(text, value) && value > 0;
}

}  // namespace

int RunReport(const SimArgs& args) {
    // The run counts default to those of IsWinnable, so a plain report measures levels with as
    // many runs as the tuner's own check.
    int from = 1, to = 2000, runs = kWinnableRuns, lookaheadRuns = kLookaheadTries;
    // hardware_concurrency() may return 0 when the number is not known, hence the minimum of 1.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string playersPath, csvPath, mdPath, pngPath;
    const auto& a = args.args;
    // Each option takes exactly one value, so the loop steps in pairs and an odd argument at the
    // end is a usage error.
    for (size_t i = 0; i < a.size(); i += 2) {
        if (i + 1 >= a.size()) return UsageError(args);
        const std::string& name = a[i];
        const std::string& value = a[i + 1];
        bool ok = true;
        if (name == "--from")
            ok = ParseCount(value, from);
        else if (name == "--to")
            ok = ParseCount(value, to);
        else if (name == "--runs")
            ok = ParseCount(value, runs);
        else if (name == "--lookahead-runs")
            ok = ParseWhole(value, lookaheadRuns) && lookaheadRuns >= 0;
        else if (name == "--threads")
            ok = ParseCount(value, threads);
        else if (name == "--players")
            playersPath = value;
        else if (name == "--csv")
            csvPath = value;
        else if (name == "--md")
            mdPath = value;
        else if (name == "--png")
            pngPath = value;
        else
            return UsageError(args);
        if (!ok) return Failure(args, name, "needs a whole number above 0");
    }
    if (from > to) return Failure(args, "range", "--from is past --to");
    std::map<int, PlayerFigures> players;
    if (!playersPath.empty()) {
        std::string reason;
        auto read = ReadPlayers(playersPath, reason);
        if (!read) return Failure(args, playersPath, reason);
        players = std::move(*read);
    }

    LogCapture quiet;
    std::vector<Row> rows;
    for (int n = from; n <= to; ++n) {
        auto text = LevelResources::ReadText("Levels/level_" + std::to_string(n));
        // A number without a level file is passed over, so the default end of 2000 works with
        // fewer levels. A file that is there but cannot be read as a level stops the whole report.
        if (!text) continue;  // past the shipped levels
        std::string reason;
        auto level = LevelText::ReadLevel(*text, &reason);
        if (!level) return Failure(args, "level " + std::to_string(n), "not a level: " + reason);
        LevelManager::ApplyScores(*level);
        // The row keeps the number from the file name, which the seed, the target and the players'
        // figures all go by.
        rows.push_back(Row{n, std::move(*level), {}, {}, {}});
    }
    if (rows.empty()) return Failure(args, "range", "holds no shipped level");

    // next++ hands each index to one thread only, so no two threads write the same row and no lock
    // is needed. This holds as long as the list does not change size while they run. Taking rows
    // one at a time also keeps the threads busy when some levels play slower than others.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < rows.size(); k = next++) {
            Row& row = rows[k];
            // The seed is the level's number, as in TuneLevel, so the result does not depend on
            // the thread count or on which thread takes the row.
            const uint64_t seed = static_cast<uint64_t>(row.level);
            row.greedy = PlayRuns(row.model, seed, static_cast<uint64_t>(runs), BotKind::Greedy);
            // With --lookahead-runs 0 the tally stays empty. Unlike IsWinnable, this does not stop
            // at the first win, because a rate is wanted.
            if (lookaheadRuns > 0)
                row.lookahead =
                    PlayRuns(row.model, seed, static_cast<uint64_t>(lookaheadRuns), BotKind::Lookahead);
            row.kinds = Kinds(row.model);
        }
    };
    std::vector<std::thread> pool;
    // More threads than rows would find nothing to do: 3 levels with 8 threads start 3.
    for (int t = 0; t < std::min<int>(threads, static_cast<int>(rows.size())); ++t) pool.emplace_back(work);
    // The workers use local variables by reference, so all of them must end before the rows are
    // read or the function returns.
    for (auto& thread : pool) thread.join();

    const bool withPlayers = !players.empty();
    std::ostringstream csv, md;
    // The order of these names must match the order in which the row loop writes its values. The
    // CSV has two columns more than the Markdown table, the played counts of each bot.
    csv << "level,hard,moves,target,played,lookaheadPlayed,greedyWinRate,lookaheadWinRate,avgMovesUsed,"
           "avgStars,goalProgress,kinds,goals";
    md << "| level | hard | moves | target | greedy | lookahead | moves used | stars | goal progress | kinds "
          "| goals |";
    if (withPlayers) {
        csv << ",playerStarts,playerWinRate,playerAvgMoves,playerBoosters";
        md << " starts | players | their moves | boosters |";
    }
    csv << '\n';
    // The rule under the header needs one cell per column: 11, and 4 more with players. A column
    // added to the table needs one here too.
    md << '\n'
       << "|---|---|---|---|---|---|---|---|---|---|---|" << (withPlayers ? "---|---|---|---|" : "") << '\n';
    PlotSeries target{"target", 0.45, 0.45, 0.5, {}, true};
    PlotSeries greedy{"greedy bot (" + std::to_string(runs) + " runs)", 0.25, 0.64, 0.94, {}};
    PlotSeries lookahead{"lookahead bot (" + std::to_string(lookaheadRuns) + " runs)", 0.36, 0.80, 0.29, {}};
    PlotSeries real{"players", 1.0, 0.54, 0.17, {}};
    std::vector<int> hard;
    int failing = 0;
    for (const Row& row : rows) {
        std::string goals;
        for (const auto& [type, count] : row.model.missions)
            goals += (goals.empty() ? "" : "+") + std::string(NameOf(type)) + " " + std::to_string(count);
        const double goal = TargetWinRate(row.level);
        // With the lookahead bot switched off its cell is left empty, so it does not read as a
        // rate of 0. The played counts tell a level that was refused from one that was always
        // lost.
        csv << row.level << ',' << (row.model.isHard ? 1 : 0) << ',' << row.model.move << ',' << Fixed(goal)
            << ',' << row.greedy.Played() << ',' << row.lookahead.Played() << ','
            << Fixed(row.greedy.WinRate()) << ',' << (lookaheadRuns ? Fixed(row.lookahead.WinRate()) : "")
            << ',' << Fixed(row.greedy.AvgMovesUsed(), 2) << ',' << Fixed(row.greedy.AvgStars(), 2) << ','
            << Fixed(row.greedy.GoalProgress()) << ',' << row.kinds << ',' << goals;
        // Same figures as the CSV, mostly rounded harder for reading: a rate of 0.4567 is 0.457
        // there and 0.46 here.
        md << "| " << row.level << " | " << (row.model.isHard ? "hard" : "") << " | " << row.model.move
           << " | " << Fixed(goal, 2) << " | " << Fixed(row.greedy.WinRate(), 2) << " | "
           << (lookaheadRuns ? Fixed(row.lookahead.WinRate(), 2) : "") << " | "
           << Fixed(row.greedy.AvgMovesUsed(), 1) << " | " << Fixed(row.greedy.AvgStars(), 2) << " | "
           << Fixed(row.greedy.GoalProgress(), 2) << " | " << row.kinds << " | " << goals << " |";
        if (withPlayers) {
            auto found = players.find(row.level);
            // A level missing from the table still gets its cells, 0 starts and three empty ones,
            // so the columns stay aligned.
            const PlayerFigures f = found != players.end() ? found->second : PlayerFigures{};
            auto opt = [](double v, int d) { return v < 0 ? std::string() : Fixed(v, d); };
            csv << ',' << f.starts << ',' << opt(f.winRate, 3) << ',' << opt(f.avgMoves, 2) << ','
                << opt(f.boosters, 0);
            md << ' ' << f.starts << " | " << opt(f.winRate, 2) << " | " << opt(f.avgMoves, 1) << " | "
               << opt(f.boosters, 0) << " |";
            // Only known rates are plotted; a -1 would otherwise be drawn as a point.
            if (found != players.end() && f.winRate >= 0) real.points.emplace_back(row.level, f.winRate);
        }
        csv << '\n';
        md << '\n';
        target.points.emplace_back(row.level, goal);
        greedy.points.emplace_back(row.level, row.greedy.WinRate());
        if (lookaheadRuns) lookahead.points.emplace_back(row.level, row.lookahead.WinRate());
        if (row.model.isHard) hard.push_back(row.level);
        // Adds 1 for each level that was refused or falls below the greedy part of the winnable
        // rule: of 200 runs, 9 wins count as failing and 10 do not. The count goes into the
        // closing message only and does not change the exit code.
        failing += row.greedy.Played() == 0 || row.greedy.WinRate() < kWinnableRate;
    }

    auto write = [&](const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        return static_cast<bool>(out);
    };
    if (!csvPath.empty() && !write(csvPath, csv.str())) return Failure(args, csvPath, "cannot be written");
    if (!mdPath.empty() && !write(mdPath, md.str())) return Failure(args, mdPath, "cannot be written");
    if (!pngPath.empty()) {
        std::string reason;
        const std::string title = "Win rate of levels " + std::to_string(rows.front().level) + " to " +
                                  std::to_string(rows.back().level) + " against the target";
        // The axis runs from the first to the last level found, which may be narrower than --from
        // and --to.
        if (!WriteWinRatePlot(pngPath, title, rows.front().level, rows.back().level,
                              {target, greedy, lookahead, real}, hard, reason))
            return Failure(args, pngPath, reason);
    }
    if (csvPath.empty() && mdPath.empty() && pngPath.empty()) std::cout << csv.str();
    // The summary goes to standard error, so the CSV on standard output can be piped on unmixed.
    std::cerr << "report: " << rows.size() << " levels; " << failing << " below a 5 % greedy win rate\n";
    return ExitOk;
}

}  // namespace pomerel::sim
