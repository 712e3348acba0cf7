/*
 * Holds the table of everything a level can contain and looks rows up by the level that introduces
 * them. The level designer first asks whether a level introduces a family. If it does, that family
 * is used alone; otherwise the designer walks the whole table for the families already met and
 * draws up to three. The chosen rows then drive placement and goals, so a change to a row here
 * changes the generated boards without touching the placing code. The table is constant and the
 * lookups keep no state, so they can be called in any order.
 */
#include "LevelFamilies.h"

#include <array>

namespace pomerel::sim {

namespace {

using B = LevelModel::BlockLayerType;
using C = LevelModel::CoverLayerType;
using M = LevelModel::MissionType;
using G = GoalRule;
using P = Placement;

// Rows must stay in ascending tutorial order, because PickFamilies takes the last row it accepts
// as the newest family and weights it up. A zero maximum marks a row that places no pieces. The
// tutorial numbers 2, 3 and 1901 are also written into DesignLevel's helpers or body, so moving
// those rows means changing both places. Piece counts slide from minimum to maximum: boxes start
// from 6 at level 4 and near 18 at level 2000, before the ease and random scaling. The hen asks 2
// per piece at level 1201, but the designer raises that goal to 3.
const std::array kFamilies = {
    Family{"items", 1, B::None, C::None, 1, 1, G::None, M::None, 0, false, P::Anywhere, 0, 0,
           "tap a group; rockets, a bomb and a rainbow side by side (the hand-made first level)"},
    Family{"holes", 2, B::None, C::None, 1, 1, G::None, M::None, 0, false, P::Anywhere, 0, 0,
           "boards with holes: pieces fall past them"},
    Family{"empty column", 3, B::None, C::None, 1, 1, G::None, M::None, 0, false, P::Anywhere, 0, 0,
           "a column that drops nothing new"},
    Family{"box", 4, B::Box, C::None, 1, 1, G::PerPiece, M::Box, 1, false, P::LowerRows, 6, 18,
           "boxes break when a group beside them clears"},
    Family{"layered box", 5, B::Box, C::None, 1, 1, G::PerPiece, M::Box, 3, false, P::LowerRows, 4, 14,
           "boxes of two and three layers"},
    Family{"bubble", 6, B::None, C::Bubble, 1, 1, G::PerPiece, M::Bubble, 0, false, P::LowerRows, 8, 24,
           "bubbles burst when the block inside clears"},
    Family{"jail", 9, B::None, C::Jail, 1, 1, G::None, M::None, 0, false, P::Anywhere, 4, 12,
           "a jailed block cannot be tapped until a group beside it frees it"},
    Family{"balloon", 15, B::Balloon, C::None, 1, 1, G::PerPiece, M::Balloon, 0, false, P::Anywhere, 4, 14,
           "balloons fall with the blocks and pop beside a group"},
    Family{"coloured box", 21, B::BoxColored, C::None, 1, 1, G::PerPiece, M::ColorBox, 0, true, P::LowerRows,
           4, 12, "a coloured box breaks only beside its own colour"},
    Family{"bush", 31, B::Bush, C::None, 1, 1, G::PerPiece, M::Bush, 0, false, P::LowerRows, 4, 12,
           "bushes hide rabbits and take a few hits"},
    Family{"chick egg", 41, B::ChickEgg, C::None, 1, 1, G::PerPiece, M::Chick, 0, false, P::Anywhere, 3, 10,
           "eggs crack three times before the chick comes out"},
    Family{"gift box", 51, B::GiftBox, C::None, 1, 1, G::None, M::None, 0, false, P::Anywhere, 2, 6,
           "a gift box opens into a power item"},
    Family{"metal box", 61, B::BoxMetal, C::None, 1, 1, G::PerPiece, M::MetalBox, 0, false, P::LowerRows, 2,
           8, "only rockets, bombs and rainbows break metal"},
    Family{"popcorn", 71, B::PopCorn, C::None, 1, 1, G::PerPiece, M::PopCorn, 0, false, P::Anywhere, 4, 12,
           "popcorn pops in two hits"},
    Family{"coloured balloon", 81, B::BalloonColored, C::None, 1, 1, G::PerPiece, M::ColorBalloon, 0, true,
           P::Anywhere, 4, 12, "a coloured balloon pops only beside its own colour"},
    Family{"seal", 91, B::Seal, C::None, 1, 1, G::PerPiece, M::Seal, 0, false, P::Anywhere, 2, 8,
           "a seal in ice takes four hits"},
    Family{"metal jail", 101, B::None, C::MetalJail, 1, 1, G::PerPiece, M::MetalJail, 0, false, P::Inside,
           4, 8, "a metal jail opens for a group of the colour inside, beside it"},
    Family{"tree", 121, B::Tree, C::None, 1, 1, G::PerPiece, M::Tree, 0, false, P::Anywhere, 2, 8,
           "trees fall only to power items"},
    Family{"paint", 141, B::Paint, C::None, 1, 1, G::PerPiece, M::Paint, 0, false, P::Anywhere, 3, 7,
           "paint pots colour the blocks around them"},
    Family{"carrot farm", 161, B::CarrotFarm, C::None, 2, 2, G::PerNine, M::Carrot, 0, false, P::LowerRows, 1,
           3, "a carrot farm gives up its nine carrots one hit at a time"},
    Family{"cuckoo", 181, B::Cuckoo, C::None, 1, 1, G::PerPiece, M::Cuckoo, 0, false, P::Anywhere, 2, 8,
           "a cuckoo opens on a hit and is caught on the next"},
    Family{"clover", 201, B::Clover, C::None, 1, 1, G::PerPiece, M::Clover, 0, false, P::Anywhere, 3, 10,
           "clover grows back where it is left alone"},
    Family{"broccoli", 251, B::Brocoli, C::None, 1, 1, G::PerPiece, M::Brocoli, 0, false, P::LowerRows, 3, 10,
           "a broccoli box opens, then its broccoli falls with the blocks"},
    Family{"vine", 301, B::None, C::Vine, 1, 1, G::PerPiece, M::Vine, 0, false, P::Anywhere, 3, 10,
           "vines spread over the board unless cut every move"},
    Family{"egg rabbit", 351, B::EggRabbit, C::None, 1, 1, G::Chosen, M::Egg, 0, false, P::Anywhere, 1, 2,
           "a rabbit lays an egg each time it is hit"},
    Family{"mole", 401, B::Mole, C::None, 1, 1, G::PerPiece, M::Mole, 0, false, P::Anywhere, 2, 8,
           "a mole pops up and down every move; hit it while it is up"},
    Family{"carrot box", 451, B::CarrotBox, C::None, 1, 1, G::PerPiece, M::GoldCarrot, 0, false, P::Anywhere,
           2, 8, "a carrot box opens on a hit and must be hit again before it closes"},
    Family{"corn can", 501, B::CornCan, C::None, 1, 1, G::PerPiece, M::CornCan, 0, false, P::Anywhere, 2, 6,
           "a corn can opens only to power items"},
    Family{"sponge", 551, B::Sponge, C::None, 1, 1, G::PerPiece, M::Sponge, 0, false, P::Anywhere, 2, 6,
           "a sponge soaks up blocks and blows bubbles"},
    Family{"bunny doll", 601, B::BunnyDollS, C::None, 1, 1, G::PerPiece, M::Doll, 0, false, P::TopRows, 1, 4,
           "bring the dolls down to the bottom of the board"},
    Family{"large tree", 651, B::TreeL, C::None, 2, 2, G::PerPiece, M::Tree, 0, false, P::LowerRows, 1, 2,
           "a large tree takes three power hits, one each move"},
    Family{"toy box", 701, B::ToyBox, C::None, 2, 2, G::PerHealth, M::ToyBox, 4, false, P::LowerRows, 1, 2,
           "a toy box gives up a toy with each hit"},
    Family{"colour changer", 751, B::ColorChanger, C::None, 1, 1, G::PerPiece, M::ColorChanger, 0, false,
           P::Anywhere, 2, 8, "a chameleon changes colour every move; clear its colour beside it"},
    Family{"mud", 801, B::Mud, C::None, 1, 1, G::PerPiece, M::Mud, 0, false, P::LowerRows, 3, 8,
           "mud spreads when none is cleared in a move"},
    Family{"crab", 851, B::Crab, C::None, 1, 1, G::Chosen, M::Bubble, 0, false, P::LowerRows, 1, 2,
           "a crab blows bubbles over the blocks around it", 3, 7},
    Family{"balloon nest", 901, B::BalloonNest, C::None, 1, 1, G::Chosen, M::Balloon, 0, false, P::LowerRows,
           1, 2, "a nest lets balloons out when it is hit", 4, 9},
    Family{"pistachio", 951, B::Pistachio, C::None, 1, 1, G::PerPiece, M::Pistachio, 0, false, P::Anywhere, 2,
           8, "a pistachio's shell needs power items, its nut a group"},
    Family{"gold stone", 1001, B::GoldStone, C::None, 1, 1, G::PerPiece, M::GoldStone, 0, false, P::Anywhere,
           2, 5, "a gold stone cracks, then falls with the blocks"},
    Family{"grape box", 1101, B::GrapeBox, C::None, 1, 1, G::PerGrape, M::GrapeBox, 0, false, P::LowerRows, 1,
           4, "a grape box gives a bunch of grapes each move it is hit"},
    Family{"hen", 1201, B::Hen, C::None, 2, 2, G::Chosen, M::Chick, 0, false, P::LowerRows, 1, 1,
           "a hen lays eggs when she is hit", 2, 5},
    Family{"jumping rabbit", 1301, B::RabbitJump, C::None, 1, 1, G::PerPiece, M::RabbitJump, 0, false,
           P::NearBottom, 1, 2, "a rabbit jumps over the blocks; bring it down to the bottom"},
    Family{"tractor", 1401, B::Tractor, C::None, 2, 1, G::None, M::None, 8, true, P::LowerRows, 1, 2,
           "a tractor fills up with blocks of its colour and then drives off, clearing its row"},
    Family{"block basket", 1501, B::BlockBasket, C::None, 2, 2, G::PerPiece, M::BlockBasket, 8, true,
           P::LowerRows, 1, 2, "a basket fills with blocks of its colour cleared beside it"},
    Family{"mud bottle", 1601, B::MudBottle, C::None, 1, 1, G::PerPiece, M::Mud, 0, false, P::Anywhere, 2, 6,
           "a mud bottle breaks into mud"},
    Family{"two-layer metal jail", 1701, B::None, C::MetalJail, 1, 1, G::PerPiece, M::MetalJail, 2, false,
           P::Inside, 3, 7, "metal jails of two layers"},
    Family{"two-layer vine", 1801, B::None, C::Vine, 1, 1, G::PerPiece, M::Vine, 2, false, P::Anywhere, 3, 10,
           "vines of two layers"},
    Family{"six colours", 1901, B::None, C::None, 1, 1, G::None, M::None, 0, false, P::Anywhere, 0, 0,
           "all six colours fall"},
};

}  // namespace

// Gives a read-only view of the table itself, not a copy. PickFamilies keeps pointers to the
// elements it visits after the span is gone, which works only because the table lives as long as
// the program.
std::span<const Family> Families() {
    // The array converts to a span that takes its length from the table, so an added row reaches
    // callers with no count to update.
    return kFamilies;
}

// A result that is not null doesn't mean there are pieces to place: level 2 returns the holes row,
// whose maximum is 0, so PickFamilies checks maxPieces before using it. The pointer refers to the
// table and must not be freed.
const Family* IntroducedAt(int level) {
    // The loop variable has to be a reference, since its address is returned; with a copy, the
    // pointer would dangle as soon as the function ended.
    for (const Family& family : kFamilies) {
        // The match is exact and the first one wins, so two rows with the same tutorial level
        // would hide the later one here. Level 6 finds the bubble row, while 7 and 8 find nothing.
        if (family.tutorial == level) return &family;
    }
    // Null is an ordinary answer, also for zero or negative numbers, and it sends PickFamilies on
    // to mix families from earlier levels.
    return nullptr;
}

// True for rows without pieces too, such as level 1901. DesignLevel uses it to decide how many
// ready power items to set out: two metal boxes need 4 hits, so a tutorial level gets 4 items,
// while another level gets the larger of 2 pieces and (2 * 4 + 2) / 3 = 3, so 3.
bool IsTutorialLevel(int level) {
    return IntroducedAt(level) != nullptr;
}

}  // namespace pomerel::sim
