/*
 * Turns command-line words into a level and boosters, and a game's board and result into JSON
 * text. The two readers return nothing on bad input; LoadLevel also gives a reason that the
 * command can print. The JSON writers return compact single-line text, with keys in the order they
 * are added here.
 */
#include "SimLevelArgs.h"

#include <nlohmann/json.hpp>

#include "SimCommand.h"
#include "foundation/EnumNames.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel::sim {

// Scans all the arguments and skips words it does not know, so a command can pass its whole list.
// The first --level or --level-file decides and later ones are not looked at. An option that is
// the last word has no value and is passed over, ending in the reason at the bottom.
std::optional<LevelModel> LoadLevel(const std::vector<std::string>& args, std::string& reason) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--level") {
            int number = 0;
            if (!ParseWhole(args[i + 1], number)) {
                reason = "--level needs a level number";
                return std::nullopt;
            }
            LevelModel* level = LevelManager::Instance().GetLevelData(number);
            if (!level) {
                reason = "level " + args[i + 1] + " does not exist";
                return std::nullopt;
            }
            // The caller gets its own LevelModel, copied from the one the manager holds.
            return *level;
        }
        if (args[i] == "--level-file") {
            auto text = ReadFile(args[i + 1], reason);
            if (!text) {
                // Puts the path in front of the reason ReadFile left.
                reason = args[i + 1] + ": " + reason;
                return std::nullopt;
            }
            auto level = LevelText::ReadLevel(*text, &reason);
            if (!level) {
                reason = args[i + 1] + " is not a level: " + reason;
                return std::nullopt;
            }
            // Only a level read from a file goes through ApplyScores here; the --level branch
            // returns the manager's level as it is.
            LevelManager::ApplyScores(*level);
            return level;
        }
    }
    reason = "give --level N or --level-file FILE";
    return std::nullopt;
}

// Splits at commas; names must match exactly, with no spaces. Empty names are skipped, so an empty
// text gives an empty list, while one unknown name rejects the whole text. A repeated name is
// added each time.
std::optional<std::vector<UserItemType>> ParseBoosters(const std::string& text) {
    std::vector<UserItemType> boosters;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma find returns npos, and min turns that into the end of the text.
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, end - start);
        if (name == "rocket") {
            boosters.push_back(UserItemType::BoostRocket);
        } else if (name == "bomb") {
            boosters.push_back(UserItemType::BoostBomb);
        } else if (name == "rainbow") {
            boosters.push_back(UserItemType::BoostRainbow);
        } else if (!name.empty()) {
            return std::nullopt;
        }
        // After the last name this is size + 1, which ends the loop. For "rocket,bomb" start goes
        // 0, 7, 12, and the size is 11.
        start = end + 1;
    }
    return boosters;
}

// Entries follow the order of board.cells. A hole still takes an entry, so an index in the array
// is the index of the cell.
std::string BoardJson(Board& board) {
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (auto& cell : board.cells) {
        if (cell.IsHole) {
            cells.push_back(nullptr);
            continue;
        }
        nlohmann::ordered_json entry;
        std::string piece;
        int color = 0, health = 0;
        // A block obstacle is reported ahead of a block. A cell with neither keeps an empty piece
        // with color and health 0; a block also reports health 0.
        if (cell.HasBlockObstacle()) {
            piece = std::string(cell.BlockObstacle->Name());
            color = cell.BlockObstacle->ColorIndex;
            health = cell.BlockObstacle->health;
        } else if (cell.Block) {
            piece = cell.Block->IsItem() ? std::string(NameOf(cell.Block->itemType)) : "Block";
            color = cell.Block->ColorIndex;
        }
        entry["piece"] = piece;
        entry["color"] = color;
        entry["health"] = health;
        entry["cover"] = cell.HasCoverObstacle() ? std::string(cell.CoverObstacle->Name()) : "None";
        // What a kind keeps of its own (open or closed, asleep, fuel, parts left), as it tells it.
        nlohmann::ordered_json state = nlohmann::ordered_json::object();
        // Only block obstacles fill this in; for other cells it stays an empty object, even under
        // a cover.
        if (cell.HasBlockObstacle()) {
            for (const auto& [key, value] : cell.BlockObstacle->State()) state[key] = value;
        }
        entry["state"] = state;
        cells.push_back(entry);
    }
    return cells.dump();
}

// A complete JSON object, not loose fields: the tap command parses it again to add its own keys.
std::string ResultJsonFields(const SimResult& result) {
    nlohmann::ordered_json out;
    out["state"] = std::string(NameOf(result.state));
    out["score"] = result.score;
    out["stars"] = result.stars;
    out["movesLeft"] = result.movesLeft;
    nlohmann::ordered_json goals = nlohmann::ordered_json::object();
    for (const auto& [type, count] : result.goalsLeft) goals[std::string(NameOf(type))] = count;
    out["goalsLeft"] = goals;
    return out.dump();
}

}  // namespace pomerel::sim
