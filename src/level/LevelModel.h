#pragma once

// The level record: one level of the game as the level texts, the remote levels and the editor carry
// it.  Reading and writing the text is LevelText's work (level/LevelText.h), so this header stays light
// for the board and the screens that include it everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Define.h"

namespace pomerel {

class LevelModel {
public:
    // What stands on a cell at the start.  Any number outside this list plays like None; it is kept
    // as read so that a level written back is unchanged.
    enum class BlockLayerType : int32_t {
        None = 0,
        RocketH = 1,
        RocketV = 2,
        Bomb = 3,
        Rainbow = 4,
        Box = 5,
        BoxColored = 6,
        Balloon = 7,
        BalloonColored = 8,
        Bush = 9,
        CarrotFarm = 10,
        ChickEgg = 11,
        GiftBox = 12,
        BoxMetal = 13,
        PopCorn = 14,
        EggRabbit = 15,
        Paint = 16,
        Seal = 17,
        Tree = 18,
        CarrotBox = 19,
        Cuckoo = 20,
        BunnyDollS = 21,
        BunnyDollL = 22,
        Mole = 23,
        TreeL = 24,
        ToyBox = 25,
        ColorChanger = 26,
        Tractor = 27,
        RabbitJump = 28,
        Sponge = 29,
        Crab = 30,
        BalloonNest = 31,
        Mud = 32,
        Hen = 33,
        Brocoli = 34,
        Clover = 35,
        Pistachio = 36,
        GoldStone = 37,
        GrapeBox = 38,
        MudBottle = 39,
        CornCan = 40,
        BlockBasket = 41,
        Block = 100,
    };

    // What covers a cell at the start.
    enum class CoverLayerType : int32_t { None = 0, Bubble = 1, Jail = 2, MetalJail = 3, Vine = 4 };

    // What a goal counts.  1..6 count plain blocks of that colour.
    enum class MissionType : int32_t {
        None = 0,
        Block_1 = 1,
        Block_2 = 2,
        Block_3 = 3,
        Block_4 = 4,
        Block_5 = 5,
        Block_6 = 6,
        Box = 7,
        Balloon = 8,
        Bush = 9,
        Carrot = 10,
        Chick = 11,
        MetalBox = 12,
        PopCorn = 13,
        Egg = 14,
        Doll = 15,
        Brocoli = 16,
        Bubble = 17,
        ColorBalloon = 18,
        Paint = 19,
        Seal = 20,
        Mole = 21,
        RabbitJump = 22,
        ColorBox = 23,
        Cuckoo = 24,
        Mud = 25,
        ToyBox = 26,
        ColorChanger = 27,
        Tree = 28,
        GoldCarrot = 29,
        Sponge = 30,
        Clover = 31,
        Pistachio = 32,
        MetalJail = 33,
        GoldStone = 34,
        GrapeBox = 35,
        CornCan = 36,
        BlockBasket = 37,
        Vine = 38,
    };

    // What the top of a column may produce.  Block1..Block6 are colours 1..6, BalloonC1..BalloonC6
    // coloured balloons; NoBlock marks a column that produces no plain blocks.
    enum class GeneratableBlockType : int32_t {
        Block1 = 0,
        Block2 = 1,
        Block3 = 2,
        Block4 = 3,
        Block5 = 4,
        Block6 = 5,
        Balloon = 6,
        BalloonC1 = 7,
        BalloonC2 = 8,
        BalloonC3 = 9,
        BalloonC4 = 10,
        BalloonC5 = 11,
        BalloonC6 = 12,
        ChickEgg = 13,
        GiftBox = 14,
        PopCorn = 15,
        Paint = 16,
        Seal = 17,
        Tree = 18,
        CarrotBox = 19,
        BunnyDollS = 20,
        Sponge = 21,
        NoBlock = 22,
    };

    // The goals of a level: mission type -> count, in the order the entries were added.
    class Mission {
    public:
        using Entry = std::pair<MissionType, int32_t>;

        bool HasMission(MissionType type) const;
        // 0 for a type the level does not ask for.
        int32_t GetValue(MissionType type) const;
        // Adds the type at the end, or replaces its count where it already is.
        void SetValue(MissionType type, int32_t value);
        void RemoveKey(MissionType type);
        // The type's count, to change in place; nullptr for a type the level does not ask for.
        int32_t* Find(MissionType type);

        const std::vector<Entry>& Entries() const { return entries; }
        size_t Count() const { return entries.size(); }
        bool Empty() const { return entries.empty(); }
        auto begin() const { return entries.begin(); }
        auto end() const { return entries.end(); }

        // The goal a layer counts towards; None for layers that count for nothing.
        static MissionType ConvertMissionType(BlockLayerType layer);
        static MissionType ConvertMissionType(CoverLayerType layer);

        friend bool operator==(const Mission&, const Mission&) = default;

    private:
        std::vector<Entry> entries;
    };

    // What one column may generate: piece kind -> value.  Every present kind is equally likely; the
    // value only matters to the editor.  Entries keep the order in which they were added.
    class BlockRatio {
    public:
        using Entry = std::pair<GeneratableBlockType, int32_t>;

        // A value of 0 removes the kind; any other value adds it or replaces its value.
        void SetValue(GeneratableBlockType type, int32_t value);
        bool HasValue(GeneratableBlockType type) const;
        // The stored value, 0 when the kind is absent.
        int32_t GetValue(GeneratableBlockType type) const;

        // Adds or replaces without the zero rule: reading a text keeps what it says.
        void Put(GeneratableBlockType type, int32_t value);

        const std::vector<Entry>& Entries() const { return entries; }
        size_t Count() const { return entries.size(); }
        auto begin() const { return entries.begin(); }
        auto end() const { return entries.end(); }

        friend bool operator==(const BlockRatio&, const BlockRatio&) = default;

    private:
        std::vector<Entry> entries;
    };

    // The options of a cell's layers ("Group", "Health", "Color", and any other carried along), in
    // the order of the text.
    using BlockOptions = std::vector<std::pair<std::string, std::string>>;

    // One cell of the 9 x 9 board.  The text omits x and y when they are -1 (their declared default),
    // so column 0 and row 0 are still written; a freshly made cell holds 0 and 0.
    class CellModel {
    public:
        static constexpr int32_t DeclaredDefaultPosition = -1;

        int32_t x = 0;
        int32_t y = 0;
        bool isHole = false;
        BlockLayerType blockLayer = BlockLayerType::None;
        CoverLayerType coverLayer = CoverLayerType::None;
        std::optional<BlockOptions> blockOptions;

        // The option as a decimal integer: 0 when options are absent, the key is missing, or the
        // text is not a decimal integer.
        int32_t Group() const { return IntOption("Group"); }
        int32_t Health() const { return IntOption("Health"); }
        int32_t Color() const { return IntOption("Color"); }
        // Store the decimal text, creating the options when absent and replacing an existing entry.
        void SetGroup(int32_t value) { SetIntOption("Group", value); }
        void SetHealth(int32_t value) { SetIntOption("Health", value); }
        void SetColor(int32_t value) { SetIntOption("Color", value); }

        // The raw option text, when present.
        std::optional<std::string> Option(std::string_view key) const;
        void SetOption(std::string_view key, std::string value);

        MissionType BlockLayerMission() const { return Mission::ConvertMissionType(blockLayer); }
        MissionType CoverLayerMission() const { return Mission::ConvertMissionType(coverLayer); }

        // Removes what stands on the cell and every option with it (a cover's "Health" included).
        void ClearBlockLayer();
        // Removes the cover and leaves the options alone.
        void ClearCoverLayer() { coverLayer = CoverLayerType::None; }

        friend bool operator==(const CellModel&, const CellModel&) = default;

    private:
        int32_t IntOption(std::string_view key) const;
        void SetIntOption(std::string_view key, int32_t value);
    };

    static constexpr int CellCount = Define::BOARD_X * Define::BOARD_Y;
    static constexpr int32_t DefaultMove = 50;

    int32_t id = 0;
    int32_t move = DefaultMove;
    bool isHard = false;
    // One, two and three stars.  The level manager recomputes these whenever it loads a level.
    std::vector<int32_t> scores{100, 200, 300};
    Mission missions;
    // One entry per column, index = column x.
    std::vector<BlockRatio> blockRatio;
    // 81 cells, entry x + 9 * y for cell (x, y), bottom row first.
    std::vector<CellModel> cells;

    // The cell at (x, y), or nullptr outside the board or the record's cells.
    CellModel* Cell(int x, int y);
    const CellModel* Cell(int x, int y) const;

    // The colours 1..6 whose BlockN kind the first column's entry holds, ascending.
    std::vector<int> UsableColors() const;

    // A fresh level as the editor makes one: every column may produce colours 1..6 (value 100) and
    // 81 cells at their positions with every optional member at its default.
    static LevelModel NewLevel(int32_t id);

    friend bool operator==(const LevelModel&, const LevelModel&) = default;
};

// A short entry of the level list shown on the level map.
class LevelListModel {
public:
    LevelListModel() = default;
    LevelListModel(int32_t id_, bool isHard_, LevelModel::Mission missions_)
        : id(id_), isHard(isHard_), missions(std::move(missions_)) {}

    int32_t id = 0;
    bool isHard = false;
    LevelModel::Mission missions;

    friend bool operator==(const LevelListModel&, const LevelListModel&) = default;
};

}  // namespace pomerel

#include "level/LevelEnumNames.h"
