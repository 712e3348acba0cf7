/*
 * Implements the lookups and edits behind a level record: its goals, the kinds its columns can
 * produce, the cells with their text options, and a blank level for the editor. Goals, ratios and
 * options are vectors of key and value pairs searched by FindKey, which preserves the order in
 * which entries were added. The setters overwrite an existing entry in place or append a new one,
 * so they do not create duplicate keys. Cells lie row by row in one vector; Cell computes the
 * index from the coordinates and NewLevel fills the vector in the same order.
 */
#include "level/LevelModel.h"

#include <algorithm>
#include <charconv>

namespace pomerel {

namespace {

// Linear search for the first entry with the key, or end(). List deduces as const or non-const, so
// one helper serves the getters as well as the setters that write through the iterator.
template <class List, class Key>
auto FindKey(List& entries, Key key) {
    return std::find_if(entries.begin(), entries.end(), [key](const auto& e) { return e.first == key; });
}

}  // namespace

// ----- Mission

bool LevelModel::Mission::HasMission(MissionType type) const {
    return FindKey(entries, type) != entries.end();
}

int32_t LevelModel::Mission::GetValue(MissionType type) const {
    auto it = FindKey(entries, type);
    return it == entries.end() ? 0 : it->second;
}

void LevelModel::Mission::SetValue(MissionType type, int32_t value) {
    auto it = FindKey(entries, type);
    if (it == entries.end()) {
        entries.emplace_back(type, value);
    } else {
        it->second = value;
    }
}

// The pointer leads into the entries vector: adding a goal with SetValue or removing one with
// RemoveKey may move the entries and leave it dangling, so it should not be kept across such a
// change.
int32_t* LevelModel::Mission::Find(MissionType type) {
    auto it = FindKey(entries, type);
    return it == entries.end() ? nullptr : &it->second;
}

void LevelModel::Mission::RemoveKey(MissionType type) {
    auto it = FindKey(entries, type);
    // Erasing keeps the order of the remaining goals; a type that is not there changes nothing.
    if (it != entries.end()) entries.erase(it);
}

LevelModel::MissionType LevelModel::Mission::ConvertMissionType(BlockLayerType layer) {
    // A fixed table: several layers feed one goal (both trees, both dolls, the mud and its bottle).
    using B = BlockLayerType;
    using M = MissionType;
    // The two enums number their members differently (Balloon is 7 as a layer but 8 as a goal), so
    // a cast cannot replace this table.
    switch (layer) {
        case B::Box:
            return M::Box;
        case B::BoxColored:
            return M::ColorBox;
        case B::Balloon:
            return M::Balloon;
        case B::BalloonColored:
            return M::ColorBalloon;
        case B::Bush:
            return M::Bush;
        case B::CarrotFarm:
            return M::Carrot;
        case B::ChickEgg:
            return M::Chick;
        case B::GiftBox:
            return M::None;
        case B::BoxMetal:
            return M::MetalBox;
        case B::PopCorn:
            return M::PopCorn;
        case B::EggRabbit:
            return M::Egg;
        case B::Paint:
            return M::Paint;
        case B::Seal:
            return M::Seal;
        case B::Tree:
            return M::Tree;
        case B::CarrotBox:
            return M::GoldCarrot;
        case B::Cuckoo:
            return M::Cuckoo;
        case B::BunnyDollS:
            return M::Doll;
        case B::BunnyDollL:
            return M::Doll;
        case B::Mole:
            return M::Mole;
        case B::TreeL:
            return M::Tree;
        case B::ToyBox:
            return M::ToyBox;
        case B::ColorChanger:
            return M::ColorChanger;
        case B::Tractor:
            return M::None;
        case B::RabbitJump:
            return M::RabbitJump;
        case B::Sponge:
            return M::Sponge;
        // Crabs count towards the same goal as the Bubble cover in the overload below.
        case B::Crab:
            return M::Bubble;
        case B::BalloonNest:
            return M::Balloon;
        case B::Mud:
            return M::Mud;
        case B::Hen:
            return M::Chick;
        case B::Brocoli:
            return M::Brocoli;
        case B::Clover:
            return M::Clover;
        case B::Pistachio:
            return M::Pistachio;
        case B::GoldStone:
            return M::GoldStone;
        case B::GrapeBox:
            return M::GrapeBox;
        case B::MudBottle:
            return M::Mud;
        case B::CornCan:
            return M::CornCan;
        case B::BlockBasket:
            return M::BlockBasket;
        // Rockets, bombs, rainbows, empty cells and unknown numbers end here, and so does Block:
        // the goals for plain blocks go by colour, which the layer alone does not tell.
        default:
            return M::None;
    }
}

LevelModel::MissionType LevelModel::Mission::ConvertMissionType(CoverLayerType layer) {
    switch (layer) {
        case CoverLayerType::Bubble:
            return MissionType::Bubble;
        case CoverLayerType::MetalJail:
            return MissionType::MetalJail;
        case CoverLayerType::Vine:
            return MissionType::Vine;
        // Jail lands here; unlike MetalJail it has no goal.
        default:
            return MissionType::None;
    }
}

// ----- BlockRatio

void LevelModel::BlockRatio::SetValue(GeneratableBlockType type, int32_t value) {
    // The entry itself has to go, because HasValue and the column draws test only for presence,
    // not for the value.
    if (value == 0) {
        auto it = FindKey(entries, type);
        if (it != entries.end()) entries.erase(it);
        return;
    }
    Put(type, value);
}

// A 0 stored this way is still an entry: HasValue reports the kind and the column can produce it.
void LevelModel::BlockRatio::Put(GeneratableBlockType type, int32_t value) {
    auto it = FindKey(entries, type);
    if (it == entries.end()) {
        entries.emplace_back(type, value);
    } else {
        it->second = value;
    }
}

bool LevelModel::BlockRatio::HasValue(GeneratableBlockType type) const {
    return FindKey(entries, type) != entries.end();
}

int32_t LevelModel::BlockRatio::GetValue(GeneratableBlockType type) const {
    auto it = FindKey(entries, type);
    // An entry stored as 0 and a missing one look alike here; HasValue tells them apart.
    return it == entries.end() ? 0 : it->second;
}

// ----- CellModel

std::optional<std::string> LevelModel::CellModel::Option(std::string_view key) const {
    if (!blockOptions) return std::nullopt;
    auto it = FindKey(*blockOptions, key);
    if (it == blockOptions->end()) return std::nullopt;
    // The caller gets a copy, which stays valid when the options change later.
    return it->second;
}

void LevelModel::CellModel::SetOption(std::string_view key, std::string value) {
    if (!blockOptions) blockOptions.emplace();
    auto it = FindKey(*blockOptions, key);
    if (it == blockOptions->end()) {
        blockOptions->emplace_back(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

int32_t LevelModel::CellModel::IntOption(std::string_view key) const {
    auto text = Option(key);
    if (!text) return 0;
    // A decimal integer, optionally signed, with nothing else around it; anything else reads as 0.
    std::string_view digits = *text;
    // from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "12a" stops at the letter and gives 0, as do " 5", an empty
    // text and "3000000000", which does not fit 32 bits.
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return 0;
    return value;
}

void LevelModel::CellModel::SetIntOption(std::string_view key, int32_t value) {
    SetOption(key, std::to_string(value));
}

void LevelModel::CellModel::ClearBlockLayer() {
    blockLayer = BlockLayerType::None;
    // Options belong to the cell, not to one layer, so a leftover Health or Color would be read
    // for whatever is placed here next.
    blockOptions.reset();
}

// ----- LevelModel

LevelModel::CellModel* LevelModel::Cell(int x, int y) {
    // Shares the bounds checks of the const overload. Casting const away is sound because this
    // overload runs only on a non-const record.
    return const_cast<CellModel*>(static_cast<const LevelModel*>(this)->Cell(x, y));
}

const LevelModel::CellModel* LevelModel::Cell(int x, int y) const {
    // Each coordinate is checked by itself, since the index alone would not reveal an overrun: on
    // a board 9 wide, (9, 0) gives 9, which is cell (0, 1).
    if (x < 0 || x >= Define::BOARD_X || y < 0 || y >= Define::BOARD_Y) return nullptr;
    const size_t index = static_cast<size_t>(x + Define::BOARD_X * y);
    // A record may hold fewer cells than the board, so the index is checked against the actual
    // size too.
    return index < cells.size() ? &cells[index] : nullptr;
}

std::vector<int> LevelModel::UsableColors() const {
    std::vector<int> colors;
    // front() on an empty vector is undefined, so a record without columns returns early with no
    // colours.
    if (blockRatio.empty()) return colors;
    for (int color = 1; color <= 6; ++color) {
        const auto kind = static_cast<GeneratableBlockType>(color - 1);  // Block1 is 0
        // Only presence in the first column counts; a colour found just in later columns is not
        // reported.
        if (blockRatio.front().HasValue(kind)) colors.push_back(color);
    }
    return colors;
}

// Goals stay empty and the scores keep their declared defaults until ComputeScores is applied.
LevelModel LevelModel::NewLevel(int32_t id) {
    LevelModel level;
    level.id = id;
    BlockRatio ratio;
    for (int kind = 0; kind < 6; ++kind) ratio.SetValue(static_cast<GeneratableBlockType>(kind), 100);
    level.blockRatio.assign(Define::BOARD_X, ratio);
    level.cells.reserve(CellCount);
    // Rows must be the outer loop: Cell expects (x, y) at x + BOARD_X * y, so (3, 2) has to be
    // entry 21 on a board 9 wide.
    for (int y = 0; y < Define::BOARD_Y; ++y) {
        for (int x = 0; x < Define::BOARD_X; ++x) {
            CellModel cell;
            cell.x = x;
            cell.y = y;
            level.cells.push_back(cell);
        }
    }
    return level;
}

}  // namespace pomerel
