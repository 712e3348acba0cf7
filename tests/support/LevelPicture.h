#pragma once

// Small levels for tests: a level drawn as nine rows of nine characters, top row first, with fixed
// colours.  Columns generate nothing unless `generate` is set (then they drop colours 1 to 3).
//
//   1-6  a block of that colour        .  a hole          _  an empty cell
//   h v  a row / column rocket         b  a bomb          r  a rainbow of colour 1 (R: colour 2)
//   x y z  a box of 1, 2, 3 layers
//   c  a crab      n  a balloon nest      e  an egg rabbit      H  a hen (its four cells, one hen)
//
// Without goals the level asks for 99 blocks of colour 6, which it never has.
//
// Covers are drawn the same way in a second picture: u a bubble, j a jail, anything else none.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelTypes.h"
#include "level/LevelModel.h"

namespace pomerel::test {

inline LevelModel DrawLevel(const std::vector<std::string>& rows, const std::vector<std::string>& covers = {},
                            int moves = 20, LevelModel::Mission missions = {}, bool generate = false) {
    LevelModel level = LevelModel::NewLevel(1);
    level.move = moves;
    // A level without goals is won by its first move; the default goal (colour 6, never drawn) keeps
    // the level going.
    if (missions.Empty()) missions.SetValue(MissionType::Block_6, 99);
    level.missions = std::move(missions);
    for (auto& ratio : level.blockRatio) {
        ratio = {};
        for (int c = 0; c < 3; ++c) ratio.Put(static_cast<GeneratableBlockType>(c), 100);
        if (!generate) ratio.Put(GeneratableBlockType::NoBlock, 100);
    }
    for (int row = 0; row < 9; ++row) {
        const int y = 8 - row;
        for (int x = 0; x < 9; ++x) {
            auto& cell = level.cells[x + 9 * y];
            cell.x = x;
            cell.y = y;
            const char c = row < static_cast<int>(rows.size()) && x < static_cast<int>(rows[row].size())
                               ? rows[row][x]
                               : '_';
            switch (c) {
                case '.':
                    cell.isHole = true;
                    break;
                case '_':
                    cell.blockLayer = BlockLayerType::Block;
                    break;
                case 'h':
                    cell.blockLayer = BlockLayerType::RocketH;
                    break;
                case 'v':
                    cell.blockLayer = BlockLayerType::RocketV;
                    break;
                case 'b':
                    cell.blockLayer = BlockLayerType::Bomb;
                    break;
                case 'r':
                    cell.blockLayer = BlockLayerType::Rainbow;
                    cell.SetColor(1);
                    break;
                case 'R':
                    cell.blockLayer = BlockLayerType::Rainbow;
                    cell.SetColor(2);
                    break;
                case 'x':
                case 'y':
                case 'z':
                    cell.blockLayer = BlockLayerType::Box;
                    cell.SetHealth(c - 'x' + 1);
                    break;
                case 'c':
                    cell.blockLayer = BlockLayerType::Crab;
                    break;
                case 'n':
                    cell.blockLayer = BlockLayerType::BalloonNest;
                    break;
                case 'e':
                    cell.blockLayer = BlockLayerType::EggRabbit;
                    break;
                case 'H':
                    cell.blockLayer = BlockLayerType::Hen;
                    cell.SetGroup(1);
                    break;
                default:
                    cell.blockLayer = BlockLayerType::Block;
                    if (c >= '1' && c <= '6') cell.SetColor(c - '0');
                    break;
            }
            const char k = row < static_cast<int>(covers.size()) && x < static_cast<int>(covers[row].size())
                               ? covers[row][x]
                               : ' ';
            if (k == 'u') cell.coverLayer = CoverLayerType::Bubble;
            if (k == 'j') cell.coverLayer = CoverLayerType::Jail;
        }
    }
    return level;
}

inline LevelModel::Mission Goals(std::initializer_list<std::pair<MissionType, int>> goals) {
    LevelModel::Mission m;
    for (auto [type, count] : goals) m.SetValue(type, count);
    return m;
}

}  // namespace pomerel::test
