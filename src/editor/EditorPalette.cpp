/*
 * Builds the editor's catalogue of brushes once and finds the picture for a brush. Brush and
 * CoverBrush make single entries, Colours makes six that differ in colour, and Family folds a list
 * of entries into one that opens them. Build strings these together in the order the palette shows
 * them. SpriteOf reads only an EditorObject, so it needs no palette entry and serves a placed
 * layer as well.
 */
#include "editor/EditorPalette.h"

#include "board/PieceKind.h"
#include "foundation/Enums.h"
#include "level/LevelModel.h"
#include "screens/game/GameArt.h"
#include "screens/game/PieceArt.h"

namespace pomerel {

namespace {

using Block = LevelModel::BlockLayerType;
using Cover = LevelModel::CoverLayerType;

// Leaves coverObstacleType at None, which is what makes the entry place a block and no cover.
PaletteEntry Brush(std::string name, Block kind, int levelMin, int color = 0, int health = 0) {
    PaletteEntry entry{std::move(name), {}, {}};
    entry.object.blockObstacleType = kind;
    entry.object.levelMin = levelMin;
    entry.object.color = color;
    entry.object.health = health;
    return entry;
}

PaletteEntry CoverBrush(std::string name, Cover kind, int levelMin, int health = 0) {
    PaletteEntry entry{std::move(name), {}, {}};
    entry.object.coverObstacleType = kind;
    entry.object.levelMin = levelMin;
    entry.object.health = health;
    return entry;
}

// A family entry: shows its first variant and opens them all.
PaletteEntry Family(std::vector<PaletteEntry> variants) {
    // The list must not be empty, since its first variant is copied to stand for the family; the
    // copy is taken before the list is moved away below.
    PaletteEntry entry = variants.front();
    // Cuts the name at the first underscore: Box_1 becomes Box. A name without one stays whole,
    // since npos as a length takes the rest.
    entry.name = entry.name.substr(0, entry.name.find('_'));
    entry.object.isMaster = false;
    entry.variants = std::move(variants);
    return entry;
}

// The number after the underscore is the colour as well: Tractor_3 has colour 3 and health 8.
std::vector<PaletteEntry> Colours(const std::string& name, Block kind, int levelMin, int health = 0) {
    std::vector<PaletteEntry> variants;
    for (int colour = 1; colour <= 6; ++colour) {
        variants.push_back(Brush(name + "_" + std::to_string(colour), kind, levelMin, colour, health));
    }
    return variants;
}

std::vector<PaletteEntry> Build() {
    std::vector<PaletteEntry> entries;
    entries.push_back(Family(Colours("Block", Block::Block, 1)));
    entries.push_back(Brush("RocketH", Block::RocketH, 1));
    entries.push_back(Brush("RocketV", Block::RocketV, 1));
    entries.push_back(Brush("Bomb", Block::Bomb, 1));
    entries.push_back(Family(Colours("Rainbow", Block::Rainbow, 1)));
    entries.push_back(Family({Brush("Box_1", Block::Box, 3, 0, 1), Brush("Box_2", Block::Box, 3, 0, 2),
                              Brush("Box_3", Block::Box, 3, 0, 3)}));
    entries.push_back(Family(Colours("BoxColored", Block::BoxColored, 61)));
    auto balloons = Colours("BalloonColored", Block::BalloonColored, 41);
    // The colourless balloon goes first, so the family takes its name, picture and level: Balloon,
    // shown with level 21 and not 41.
    balloons.insert(balloons.begin(), Brush("Balloon_0", Block::Balloon, 21));
    entries.push_back(Family(balloons));
    const std::vector<std::pair<const char*, Block>> plain = {
        {"Bush", Block::Bush},           {"ChickEgg", Block::ChickEgg},     {"GiftBox", Block::GiftBox},
        {"BoxMetal", Block::BoxMetal},   {"PopCorn", Block::PopCorn},       {"EggRabbit", Block::EggRabbit},
        {"Paint", Block::Paint},         {"Seal", Block::Seal},             {"Tree", Block::Tree},
        {"CarrotBox", Block::CarrotBox}, {"Cuckoo", Block::Cuckoo},         {"BunnyDollS", Block::BunnyDollS},
        {"Mole", Block::Mole},           {"ColorChanger", Block::ColorChanger}, {"RabbitJump", Block::RabbitJump},
        {"Sponge", Block::Sponge},       {"Crab", Block::Crab},             {"BalloonNest", Block::BalloonNest},
        {"Mud", Block::Mud},             {"MudBottle", Block::MudBottle},   {"Brocoli", Block::Brocoli},
        {"Clover", Block::Clover},       {"Pistachio", Block::Pistachio},   {"GoldStone", Block::GoldStone},
        {"CornCan", Block::CornCan},     {"CarrotFarm", Block::CarrotFarm}, {"BunnyDollL", Block::BunnyDollL},
        {"TreeL", Block::TreeL},         {"Hen", Block::Hen},
    };
    // Levels follow from the order of the list, 50 apart: Bush 81, ChickEgg 131, up to Hen at
    // 1481. Inserting a kind moves those after it by 50.
    int levelMin = 81;
    for (const auto& [name, kind] : plain) {
        entries.push_back(Brush(name, kind, levelMin));
        levelMin += 50;
    }
    entries.push_back(Family({Brush("ToyBox_4", Block::ToyBox, 451, 0, 4), Brush("ToyBox_5", Block::ToyBox, 451, 0, 5)}));
    entries.push_back(Family(Colours("GrapeBox", Block::GrapeBox, 1101)));
    entries.push_back(Family(Colours("Tractor", Block::Tractor, 501, 8)));
    entries.push_back(Family(Colours("BlockBasket", Block::BlockBasket, 1301, 10)));
    entries.push_back(CoverBrush("Bubble", Cover::Bubble, 9));
    entries.push_back(CoverBrush("Jail", Cover::Jail, 15));
    entries.push_back(Family({CoverBrush("MetalJail_1", Cover::MetalJail, 301, 1),
                              CoverBrush("MetalJail_2", Cover::MetalJail, 301, 2)}));
    entries.push_back(Family({CoverBrush("Vine_1", Cover::Vine, 701, 1), CoverBrush("Vine_2", Cover::Vine, 701, 2)}));
    return entries;
}

}  // namespace

const std::vector<PaletteEntry>& EditorPalette::Entries() {
    // Built on the first call and kept until the program ends. LevelEditor's buttons hold
    // references into this list, so it must not change once built.
    static const std::vector<PaletteEntry> entries = Build();
    return entries;
}

std::string EditorPalette::SpriteOf(const EditorObject& object) {
    PieceKind kind;
    // The number that picks among a kind's pictures: the health, for example 2 for Box_2, unless a
    // colour replaces it below.
    int entry = object.health;
    if (object.PlacesCover()) {
        kind.layer = PieceKind::Layer::Cover;
        kind.kind = static_cast<int>(object.coverObstacleType);
    } else {
        switch (object.blockObstacleType) {
            case Block::Block:
                return GameArt::ItemSprite(ItemType::None, object.color);
            case Block::RocketH:
            case Block::RocketV:
            case Block::Bomb:
            case Block::Rainbow:
                // The cast relies on ItemType and BlockLayerType giving these four kinds the same
                // numbers.
                return GameArt::ItemSprite(static_cast<ItemType>(object.blockObstacleType), object.color);
            default:
                break;
        }
        kind.layer = PieceKind::Layer::Obstacle;
        kind.kind = static_cast<int>(object.blockObstacleType);
        // Colour wins over health: Tractor_3, with health 8, asks for picture 3.
        if (object.color > 0) entry = object.color;
    }
    const auto art = PieceArt::For(kind, entry);
    // A kind without art gives an empty name.
    return art ? art->sprite : std::string();
}

}  // namespace pomerel
