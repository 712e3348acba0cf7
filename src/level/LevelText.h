#pragma once

// Reading and writing the level texts with the game's JSON settings: members in record order, members
// at their default left out, missions and ratio keys by name, unknown members skipped.  The JSON
// library stays inside LevelText.cpp.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelModel.h"

namespace pomerel {

class LevelText {
public:
    // The record of a level text, or nothing with the reason in `error` (not JSON, nested deeper
    // than KelMisc::JsonDepthLimit, a member of the wrong type, a cells list that is not 81 entries,
    // or a level that cannot be played by LevelRules).  Logs nothing: the caller names the source
    // when it reports.
    static std::optional<LevelModel> ReadLevel(std::string_view text, std::string* error = nullptr);
    // ReadLevel that logs one error naming `source` when the text is not a level.
    static std::optional<LevelModel> ReadLevelOrLog(std::string_view text, std::string_view source);
    // The compact text of the record, as the game writes level files.
    static std::string WriteLevel(const LevelModel& level);

    static std::optional<std::vector<LevelListModel>> ReadLevelList(std::string_view text,
                                                                    std::string* error = nullptr);
    static std::string WriteLevelList(const std::vector<LevelListModel>& list);
};

}  // namespace pomerel
