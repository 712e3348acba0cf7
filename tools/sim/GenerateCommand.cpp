// generate [--from N] [--to M] [--levels LIST] [--threads T] [--keep LIST] [--out DIR]
// Makes the game's levels N..M (default 1..2000), or only those of LIST among them, and writes them
// with the level list into DIR (default the resources' Levels folder).  Each level is designed and
// tuned on its own, seeded by its number, so the levels do not depend on the thread count or on the
// range asked for; levels outside the range or the list and the kept hand-made levels (default: 1)
// are not touched, but their list entries are kept.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "LevelTuner.h"
#include "SimCommand.h"
#include "foundation/Log.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel::sim {

namespace {

namespace fs = std::filesystem;

// Fills `numbers` from a comma-separated list, dropping what it held before, so --keep replaces
// the default instead of adding to it. Duplicates merge: "3,7,7" gives 3 and 7. An empty text is a
// valid, empty list, which --keep accepts and --levels turns down.
bool ParseList(const std::string& text, std::set<int>& numbers) {
    numbers.clear();
    size_t start = 0;
    while (start < text.size()) {
        // Without a further comma find returns npos, which min brings down to the end of the text.
        const size_t end = std::min(text.find(',', start), text.size());
        int number = 0;
        if (!ParseWhole(text.substr(start, end - start), number)) return false;
        numbers.insert(number);
        start = end + 1;
    }
    return true;
}

std::string Clock(double seconds) {
    // Rounds to the nearest second and holds negatives at 0: 125.4 becomes "2m5s" and 59.6 becomes
    // "1m0s".
    const long s = std::max(0L, static_cast<long>(seconds + 0.5));
    return s >= 60 ? std::to_string(s / 60) + "m" + std::to_string(s % 60) + "s" : std::to_string(s) + "s";
}

bool WriteText(const fs::path& path, const std::string& text) {
    // Written under a second name in the same folder and then renamed, so a run stopped in the
    // middle of writing leaves a .partial file behind and not a cut-off level under the real name.
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code error;
    // The stream's scope has ended, so the file is closed before it is renamed. With the error
    // argument a failed rename is reported through the result instead of thrown.
    fs::rename(partial, path, error);
    return !error;
}

}  // namespace

// Runs in two stages: worker threads tune the levels and write their files, then, once they are
// joined, this thread alone merges the results into list.txt.
int RunGenerate(const SimArgs& args) {
    int from = 1, to = 2000;
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::set<int> keep{1};
    std::set<int> only;  // empty: every level of the range
    fs::path out = LevelResources::Root() / "Levels";
    const auto& a = args.args;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i + 1 >= a.size()) return UsageError(args);
        // Options come in pairs. After this step a[i - 1] is the option's name and a[i] its value;
        // the list options do their work inside the conditions below, so their branches are empty,
        // and a value that does not parse falls through to the usage error.
        const std::string& value = a[++i];
        int number = 0;
        if (a[i - 1] == "--from" && ParseWhole(value, number)) {
            from = number;
        } else if (a[i - 1] == "--to" && ParseWhole(value, number)) {
            to = number;
        } else if (a[i - 1] == "--threads" && ParseWhole(value, number) && number > 0) {
            threads = static_cast<unsigned>(number);
        } else if (a[i - 1] == "--keep" && ParseList(value, keep)) {
        } else if (a[i - 1] == "--levels" && ParseList(value, only) && !only.empty()) {
        } else if (a[i - 1] == "--out") {
            out = value;
        } else {
            return UsageError(args);
        }
    }
    // Checked after the loop because --from and --to may come in either order, or one may be left
    // at its default.
    if (from < 1 || to > 2000 || from > to) return Failure(args, "range", "levels run from 1 to 2000");
    std::error_code error;
    fs::create_directories(out, error);
    // This test also covers a failed create_directories, whose error code is not looked at.
    if (!fs::is_directory(out)) return Failure(args, out.string(), "is not a folder");

    // The board's diagnostics ("Shuffle") are not the generator's output; they are thrown away as
    // they come.
    LogCapture quiet;
    // For example --from 1 --to 5 --levels 1,3,9 with the default keep leaves just 3: level 1 is
    // kept and 9 is out of range.
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n) {
        if (!keep.count(n) && (only.empty() || only.count(n))) numbers.push_back(n);
    }
    // Sized before the threads start and not resized after, so each worker can write its own slot
    // without a lock.
    std::vector<TunedLevel> made(numbers.size());
    std::atomic<size_t> next{0}, done{0};
    auto work = [&] {
        // The atomic increment gives each index to one worker, and a thread that finishes early
        // simply takes the next.
        for (size_t k = next++; k < numbers.size(); k = next++) {
            made[k] = TuneLevel(numbers[k]);
            if (made[k].failure.empty()) {
                const fs::path path = out / ("level_" + std::to_string(numbers[k]) + ".txt");
                if (!WriteText(path, LevelText::WriteLevel(made[k].level)))
                    made[k].failure = path.string() + " cannot be written";
            }
            // Failed levels count too; otherwise the progress loop below would never end.
            ++done;
        }
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    // Two levels on a 16-thread machine start two threads. With no levels to make one thread still
    // starts and finds nothing to do, and the list is written all the same.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, numbers.size())));
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    std::cerr << "generate: levels " << from << " to " << to << " on " << threads << " threads\n";
    while (done < numbers.size()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        quiet.Clear();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Read once, so the count, the rate and the ETA in one line agree. With 40 of 2000 levels
        // done in 10 s the rate is 4 a second and the ETA 1960 / 4 = 490 s, shown as "8m10s".
        const size_t finished = done;
        const double rate = seconds > 0 ? static_cast<double>(finished) / seconds : 0;
        std::cerr << "\rgenerate: " << finished << "/" << numbers.size() << " levels, "
                  << static_cast<int>(rate * 10) / 10.0 << " levels/s, ETA "
                  << (rate > 0 ? Clock(static_cast<double>(numbers.size() - finished) / rate) : "?") << "   "
                  << std::flush;
    }
    // The workers use this function's locals by reference, so they must have ended before it
    // returns.
    for (auto& thread : pool) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "\rgenerate: " << numbers.size() << " levels in " << Clock(seconds)
              << "                         \n";

    // The list: entries of the range from the levels made (or kept), the others as they were.
    std::map<int, LevelListModel> entries;
    std::string reason;
    // A list that is absent or cannot be parsed counts as empty, and the new one then holds only
    // what this run adds.
    if (auto text = ReadFile((out / "list.txt").string(), reason)) {
        if (auto list = LevelText::ReadLevelList(*text)) {
            for (const auto& entry : *list) entries[entry.id] = entry;
        }
    }
    int failures = 0;
    for (size_t k = 0; k < numbers.size(); ++k) {
        // Skipping here leaves the level's former list entry, if it had one, in place.
        if (!made[k].failure.empty()) {
            std::cerr << "pomerel-sim: generate: " << made[k].failure << '\n';
            ++failures;
            continue;
        }
        const LevelModel& level = made[k].level;
        entries[level.id] = LevelListModel(level.id, level.isHard, level.missions);
    }
    // Kept levels are not made, but those within the range and the list are read back and tested,
    // so that their entries match their files.
    for (int n : keep) {
        if (n < from || n > to || (!only.empty() && !only.count(n))) continue;
        auto text = ReadFile((out / ("level_" + std::to_string(n) + ".txt")).string(), reason);
        auto level = text ? LevelText::ReadLevel(*text) : std::nullopt;
        if (!level) {
            std::cerr << "pomerel-sim: generate: the kept level " << n << " is missing or not a level\n";
            ++failures;
            continue;
        }
        std::string why;
        // An unwinnable kept level counts as a failure but still gets its list entry, unlike one
        // that cannot be read.
        if (!IsWinnable(*level, static_cast<uint64_t>(n), &why)) {
            std::cerr << "pomerel-sim: generate: the kept level " << n << " is not winnable: " << why << '\n';
            ++failures;
        }
        entries[n] = LevelListModel(n, level->isHard, level->missions);
    }
    // The map is ordered by id, so the list comes out in ascending order with one entry for each
    // level.
    std::vector<LevelListModel> list;
    for (auto& [id, entry] : entries) list.push_back(entry);
    if (!WriteText(out / "list.txt", LevelText::WriteLevelList(list)))
        return Failure(args, (out / "list.txt").string(), "cannot be written");
    const auto kept = std::count_if(keep.begin(), keep.end(), [&](int n) {
        return n >= from && n <= to && (only.empty() || only.count(n));
    });
    std::cout << "generated " << numbers.size() - static_cast<size_t>(failures) << " levels (" << from
              << " to " << to << ", kept hand-made: " << kept << ") in " << Clock(seconds) << " on "
              << threads << " threads; " << failures << " failures\n";
    // A single failure makes the command fail, even though the other levels and the list have been
    // written by now.
    return failures ? ExitFailed : ExitOk;
}

}  // namespace pomerel::sim
