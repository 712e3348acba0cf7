#pragma once

#include "level/LevelModel.h"

namespace pomerel {

// The level record's enumerations under the short names the board code uses.
using BlockLayerType = LevelModel::BlockLayerType;
using CoverLayerType = LevelModel::CoverLayerType;
using MissionType = LevelModel::MissionType;
using GeneratableBlockType = LevelModel::GeneratableBlockType;

}  // namespace pomerel
