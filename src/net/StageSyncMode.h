#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

namespace pomerel {

// Which stage records a sync uploads when the server reports that its copy differs.
enum class StageSyncMode : int32_t { None = 0, DirtyOnly = 1, All = 2 };

template <>
struct EnumNames<StageSyncMode> {
    static constexpr std::array<std::pair<StageSyncMode, std::string_view>, 3> table{{
        {StageSyncMode::None, "None"},
        {StageSyncMode::DirtyOnly, "DirtyOnly"},
        {StageSyncMode::All, "All"},
    }};
};

}  // namespace pomerel
