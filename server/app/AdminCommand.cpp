/*
 * Runs one administrator command given as a list of words and returns a process exit code.
 * RunAdminCommand picks the command from the first word and hands level imports and reports to the
 * two helpers above it; listing, granting and revoking it does itself. Data is read and changed
 * through the Storage passed in, results go to out and complaints to err. Code 2 means the command
 * line was malformed, 1 that a well-formed command could not be fully carried out, 0 success.
 */
#include "app/AdminCommand.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>

#include "core/JsonLimits.h"
#include "core/LevelReport.h"

namespace pomerel::server {

namespace {

// Stores every level file of the folder that the game reads; the others are named and skipped.
int ImportLevels(Storage& storage, const std::filesystem::path& folder, const EditorCalls::LevelCheck& check,
                 std::ostream& out, std::ostream& err) {
    // With an error code passed in, a missing or unreadable path counts as not a folder instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << folder.string() << " is not a folder\n";
        return 1;
    }
    // The whole name must match, and at most four digits keeps std::stoi below within range:
    // "level_0007.txt" gives 7, while "level_12345.txt" is passed over without being counted as
    // skipped.
    const std::regex levelFile(R"(level_(\d{1,4})\.txt)");
    int imported = 0;
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !std::regex_match(name, match, levelFile)) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        const auto level = JsonLimits::ParseOrdered(text.str());
        std::string body = text.str();
        auto listEntry = level ? EditorCalls::ListEntry(*level, why) : std::nullopt;
        // Only a missing id is filled in. A file whose own id is present but not accepted stays
        // refused, and an accepted id wins over the number in the name.
        if (level && !listEntry && !level->contains("id")) {
            // A file that leaves its id out takes the number of its name.
            auto numbered = *level;
            numbered["id"] = std::stoi(match[1].str());
            listEntry = EditorCalls::ListEntry(numbered, why);
            body = numbered.dump();
        }
        // The tests run from cheapest knowledge to deepest, and the first that fails gives the
        // reason. The check sees body, the same text that is stored, including an id added above;
        // an empty check is skipped.
        std::optional<std::string> problem;
        if (!level)
            problem = "it is not JSON";
        else if (!listEntry)
            problem = why;
        else if (check)
            problem = check(body);
        if (problem) {
            err << name << " skipped: " << *problem << "\n";
            ++refused;
            continue;
        }
        // Each level is saved as it passes, so a later refusal leaves the earlier ones stored even
        // though the exit code is then 1.
        storage.SaveLevel(static_cast<int>((*listEntry)["id"].get<int64_t>()), body, listEntry->dump(), 0);
        ++imported;
    }
    out << imported << " levels imported, " << refused << " skipped\n";
    return refused == 0 ? 0 : 1;
}

// "report levels [--from N] [--to M]": the designers' table of the levels from N to M.
int ReportLevels(Storage& storage, const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    // Lower and upper bound; an option left out keeps its default, so "--from 10" reports 10 to
    // 2001.
    int64_t bounds[2] = {1, 2001};
    // Options come in pairs after "report levels", in either order; a repeated one overrides the
    // earlier.
    for (size_t i = 2; i < words.size(); i += 2) {
        const int which = words[i] == "--from" ? 0 : words[i] == "--to" ? 1 : -1;
        int64_t value = 0;
        const std::string* text = i + 1 < words.size() ? &words[i + 1] : nullptr;
        const auto [end, error] = text ? std::from_chars(text->data(), text->data() + text->size(), value)
                                       : std::from_chars_result{nullptr, std::errc::invalid_argument};
        // Comparing end with the end of the word refuses trailing characters: "12x" parses as 12
        // but stops at the x. The null test must stay ahead of the uses of text.
        if (which < 0 || !text || error != std::errc() || end != text->data() + text->size() || value < 1 ||
            value > 2001) {
            err << "report levels [--from N] [--to M]: levels are numbers from 1 to 2001\n";
            return 2;
        }
        bounds[which] = value;
    }
    LevelReport::Print(storage.LoadLevelFigures(bounds[0], bounds[1]), out);
    return 0;
}

}  // namespace

int RunAdminCommand(Storage& storage, const std::vector<std::string>& words,
                    const EditorCalls::LevelCheck& check, std::ostream& out, std::ostream& err) {
    // The caller must pass at least one word, since front() on an empty vector is undefined.
    const std::string& command = words.front();
    if (command == "import-levels" && words.size() == 2)
        return ImportLevels(storage, words[1], check, out, err);
    if (command == "report" && words.size() >= 2 && words[1] == "levels") return ReportLevels(storage, words, out, err);
    if (command == "list" && words.size() == 1) {
        for (const Account& account : storage.ListAdmins()) {
            out << account.userId << '\t' << account.socialId << '\t' << account.name << '\n';
        }
        return 0;
    }
    // Known commands with the wrong number of words, such as "list extra", also end up here and
    // get the usage text.
    if ((command != "grant" && command != "revoke") || words.size() < 2 || words.size() > 3) {
        err << "admin commands: grant <userID>, grant --social-id <id>, revoke <userID>, "
               "revoke --social-id <id>, list, import-levels <folder>, report levels [--from N] [--to M]\n";
        return 2;
    }
    int64_t userId = 0;
    if (words[1] == "--social-id") {
        if (words.size() != 3) {
            err << "--social-id needs the player's social id\n";
            return 2;
        }
        const auto found = storage.FindUserIdBySocialId(words[2]);
        if (!found) {
            err << "no account has the social id " << words[2] << " (the player must log in once first)\n";
            return 1;
        }
        userId = *found;
    } else {
        // A number too large for int64_t sets error, so it is refused rather than wrapped.
        const auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), userId);
        if (words.size() != 2 || error != std::errc() || end != words[1].data() + words[1].size() ||
            userId < 1) {
            err << "the account must be a userID (a number above 0)\n";
            return 2;
        }
    }
    // Grant and revoke differ only in the flag passed; a false result is reported as an unknown
    // account.
    if (!storage.SetAdmin(userId, command == "grant")) {
        err << "account " << userId << " does not exist\n";
        return 1;
    }
    out << "account " << userId
        << (command == "grant" ? " is now an administrator\n" : " is no longer an administrator\n");
    return 0;
}

}  // namespace pomerel::server
