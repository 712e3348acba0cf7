#include "LevelDesigner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "LevelFamilies.h"
#include "foundation/Random.h"

namespace pomerel::sim {

namespace {

using B = LevelModel::BlockLayerType;
using C = LevelModel::CoverLayerType;
using M = LevelModel::MissionType;
using Gen = LevelModel::GeneratableBlockType;

constexpr int kSize = 9;
constexpr int kLastLevel = 2000;

double Progress(int number) {
    return std::clamp((number - 1) / double(kLastLevel - 1), 0.0, 1.0);
}

bool Chance(Random& random, double p) {
    return random.Value() < p;
}

// Pieces that must reach the bottom of the board: they go into open columns, after the others.
bool ReachesBottom(Placement placement) {
    return placement == Placement::TopRows || placement == Placement::NearBottom;
}

// A hole pattern, symmetric left to right (and some top to bottom too).  Never a whole column, and at
// least 54 playable cells, so the board stays a board.
std::array<bool, 81> Holes(int number, Random& random) {
    std::array<bool, 81> holes{};
    const bool forced = number == 2;  // the level that shows holes has them
    if (number < 2 || (!forced && !Chance(random, 0.45))) return holes;
    auto set = [&](int x, int y) {
        if (x < 0 || x >= kSize || y < 0 || y >= kSize) return;
        holes[x + kSize * y] = true;
        holes[(kSize - 1 - x) + kSize * y] = true;
    };
    const int pattern = forced ? 0 : static_cast<int>(random.Below(7));
    const bool flip = Chance(random, 0.35);
    switch (pattern) {
        case 0:  // corners cut away
            for (int d = 0; d < 2; ++d) set(d, 8 - (1 - d)), set(0, 8 - d);
            set(0, 0);
            break;
        case 1:  // a hole in the middle
            set(4, 4);
            if (Chance(random, 0.5)) set(3, 4), set(4, 3), set(4, 5);
            break;
        case 2:  // two pillars
            for (int y = 3; y <= 5; ++y) set(2, y);
            break;
        case 3:  // a notch in the top
            set(4, 8), set(3, 8), set(4, 7);
            break;
        case 4:  // a diamond: the far corners go
            for (int x = 0; x < kSize; ++x)
                for (int y = 0; y < kSize; ++y)
                    if (std::abs(x - 4) + std::abs(y - 4) > 6) set(x, y);
            break;
        case 5:  // a waist
            for (int y = 3; y <= 5; ++y) set(0, y);
            if (Chance(random, 0.5)) set(1, 4);
            break;
        default: {  // a sprinkle
            const int count = 2 + static_cast<int>(random.Below(4));
            for (int k = 0; k < count; ++k)
                set(static_cast<int>(random.Below(4)), 1 + static_cast<int>(random.Below(7)));
        }
    }
    if (flip) {
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize / 2; ++y)
                if (holes[x + kSize * y] || holes[x + kSize * (8 - y)]) {
                    holes[x + kSize * y] = holes[x + kSize * (8 - y)] = true;
                }
    }
    for (int x = 0; x < kSize; ++x) {
        bool full = true;
        for (int y = 0; y < kSize; ++y) full &= holes[x + kSize * y];
        if (full) holes[x] = holes[(kSize - 1 - x)] = false;  // keep the bottom cell of a column
    }
    if (std::count(holes.begin(), holes.end(), true) > 27) holes.fill(false);
    return holes;
}

int ColourCount(int number, Random& random) {
    if (number < 20) return 4;
    if (number < 120) return Chance(random, 0.5) ? 4 : 5;
    if (number >= 1901) return Chance(random, 0.4) || number == 1901 ? 6 : 5;
    return 5;
}

// The families a level holds: the new one alone on its tutorial level, else one to three of those
// met so far, the newest more often.
std::vector<const Family*> PickFamilies(int number, Random& random) {
    if (const Family* introduced = IntroducedAt(number)) {
        if (introduced->maxPieces > 0) return {introduced};
        return {};
    }
    std::vector<const Family*> known;
    const Family* newest = nullptr;
    for (const Family& family : Families()) {
        if (family.tutorial > number || family.maxPieces == 0) continue;
        known.push_back(&family);
        newest = &family;
    }
    if (known.empty()) return {};
    int count = 1;
    if (number > 12 && Chance(random, 0.4)) ++count;
    if (number > 300 && Chance(random, 0.25)) ++count;
    std::vector<const Family*> picked;
    for (int k = 0; k < count && !known.empty(); ++k) {
        std::vector<double> weights;
        double total = 0;
        for (const Family* family : known) {
            double weight = 1.0;
            if (family == newest && number - family->tutorial < 40) weight = 4.0;  // practise the new one
            if (family->tutorial > number * 0.6) weight += 1.0;
            weights.push_back(weight);
            total += weight;
        }
        double pick = random.Value() * total;
        size_t chosen = 0;
        while (chosen + 1 < known.size() && pick >= weights[chosen]) pick -= weights[chosen++];
        picked.push_back(known[chosen]);
        known.erase(known.begin() + static_cast<long>(chosen));
    }
    return picked;
}

class Placer {
public:
    Placer(LevelModel& level, Random& random) : level_(level), random_(random) {}

    bool Free(int x, int y) const {
        if (x < 0 || x >= kSize || y < 0 || y >= kSize) return false;
        const auto& cell = *level_.Cell(x, y);
        return !cell.isHole && cell.blockLayer == B::None && cell.coverLayer == C::None;
    }

    bool FreeFootprint(const Family& family, int x, int y) const {
        for (int dx = 0; dx < family.width; ++dx)
            for (int dy = 0; dy < family.height; ++dy)
                if (!Free(x + dx, y + dy)) return false;
        if (ReachesBottom(family.placement)) {
            // A piece that must reach the bottom wants an open column: no holes and nothing fixed.
            for (int below = 0; below < kSize; ++below) {
                const auto& cell = *level_.Cell(x, below);
                if (cell.isHole || (cell.blockLayer != B::None && below < y)) return false;
            }
        }
        return true;
    }

    // Places up to `pieces` pieces of the family, in mirrored pairs; returns how many stand.
    int Place(const Family& family, int pieces, const std::vector<int>& colours) {
        int rowLow = 0, rowHigh = kSize - family.height;
        if (family.placement == Placement::LowerRows) rowHigh = std::min(rowHigh, 5);
        if (family.placement == Placement::TopRows) rowLow = 6;
        if (family.placement == Placement::NearBottom) rowLow = rowHigh = 1;
        int columnLow = 0, columnHigh = kSize - family.width;
        if (family.placement == Placement::Inside) rowLow = columnLow = 1, rowHigh = columnHigh = kSize - 2;
        int placed = 0;
        for (int attempt = 0; attempt < 200 && placed < pieces; ++attempt) {
            const int x = columnLow +
                          static_cast<int>(random_.Below(static_cast<uint64_t>(columnHigh - columnLow + 1)));
            const int y =
                rowLow + static_cast<int>(random_.Below(static_cast<uint64_t>(rowHigh - rowLow + 1)));
            if (!FreeFootprint(family, x, y)) continue;
            const int colour = colours[random_.Below(colours.size())];
            Put(family, x, y, colour);
            ++placed;
            const int mirror = kSize - family.width - x;
            if (placed < pieces && mirror != x && FreeFootprint(family, mirror, y)) {
                Put(family, mirror, y, colour);
                ++placed;
            }
        }
        return placed;
    }

    int HealthPlaced() const { return healthPlaced_; }

    // A piece as placed: its lower-left cell, its size and its kind.
    struct Footprint {
        int x, y, width, height;
        B layer;
    };
    // The pieces placed so far, in order.
    const std::vector<Footprint>& Placed() const { return placed_; }

    // Places a ready item where it will hit the piece when it fires: a row rocket in one of the
    // piece's rows, a column rocket in one of its columns, a bomb beside it.  False when no free cell
    // is in reach.
    bool PlaceAimedAt(B item, const Footprint& target) {
        std::vector<std::pair<int, int>> reach;
        for (int x = 0; x < kSize; ++x) {
            for (int y = 0; y < kSize; ++y) {
                const bool inRows = y >= target.y && y < target.y + target.height;
                const bool inColumns = x >= target.x && x < target.x + target.width;
                const bool beside = x >= target.x - 1 && x <= target.x + target.width && y >= target.y - 1 &&
                                    y <= target.y + target.height;
                const bool hits = item == B::RocketH ? inRows : item == B::RocketV ? inColumns : beside;
                if (hits && Free(x, y)) reach.emplace_back(x, y);
            }
        }
        if (reach.empty()) return false;
        const auto [x, y] = reach[random_.Below(reach.size())];
        Family ready{};
        ready.layer = item;
        Put(ready, x, y, 1);
        return true;
    }

private:
    void Put(const Family& family, int x, int y, int colour) {
        placed_.push_back({x, y, family.width, family.height, family.layer});
        const int group = ++groups_[static_cast<int>(family.layer)];
        int health = family.health;
        if (family.layer == B::Box && health == 3) health = Chance(random_, 0.5) ? 2 : 3;
        if (family.layer == B::ToyBox) health = Chance(random_, 0.5) ? 4 : 5;
        healthPlaced_ += health;
        for (int dx = 0; dx < family.width; ++dx) {
            for (int dy = 0; dy < family.height; ++dy) {
                auto& cell = *level_.Cell(x + dx, y + dy);
                if (family.cover != C::None) {
                    cell.coverLayer = family.cover;
                } else {
                    cell.blockLayer = family.layer;
                }
                if (family.width * family.height > 1) cell.SetGroup(group);
                if (health > 0 && !(family.layer == B::Box && health == 1)) cell.SetHealth(health);
                if (family.colored) cell.SetColor(colour);
            }
        }
    }

    LevelModel& level_;
    Random& random_;
    std::map<int, int> groups_;
    int healthPlaced_ = 0;
    std::vector<Footprint> placed_;
};

// How many hits of power items a piece needs that only they break (0 for the others): a metal box's
// case and its crate, a corn can's two, a large tree's three, a tree, a pistachio's shell, and a
// gold stone's two (a ready item is fired at once and cracks it; cracked, it falls and only an item
// breaks it).
int ItemHitsOf(B layer) {
    switch (layer) {
        case B::BoxMetal:
        case B::CornCan:
        case B::GoldStone:
            return 2;
        case B::TreeL:
            return 3;
        case B::Tree:
        case B::Pistachio:
            return 1;
        default:
            return 0;
    }
}

bool OnlyItemsBreak(B layer) {
    return ItemHitsOf(layer) > 0;
}

// The grapes of a box whose colours fall on the level: a group only takes a bunch of its own
// colour, so the sixth colour's bunch is out of its reach on a level of five.
int GrapesWithin(const std::vector<int>& colours) {
    int grapes = 0;
    for (int colour : {1, 3, 5, 6}) grapes += std::count(colours.begin(), colours.end(), colour) > 0;
    return grapes;
}

void AddGoal(LevelModel& level, M mission, int count) {
    if (count <= 0 || mission == M::None) return;
    level.missions.SetValue(mission, level.missions.GetValue(mission) + count);
}

}  // namespace

LevelModel DesignLevel(int number, int ease, int variant) {
    Random random(static_cast<uint64_t>(number) * 0x9E3779B97F4A7C15ull + 2027u +
                  static_cast<uint64_t>(variant) * 7919u);
    LevelModel level = LevelModel::NewLevel(number);
    level.move = 30;
    const double shrink = std::pow(0.8, ease);

    // Colours and what each column drops.
    const int colourCount = ColourCount(number, random);
    std::vector<int> colours;
    for (int c = 1; c <= colourCount; ++c) colours.push_back(c);
    int emptyColumn = -1;
    if (number == 3 || (number > 3 && Chance(random, 0.07))) emptyColumn = 4;
    for (int x = 0; x < kSize; ++x) {
        LevelModel::BlockRatio ratio;
        if (x == emptyColumn) {
            ratio.SetValue(Gen::NoBlock, 100);
        } else {
            for (int c : colours) ratio.SetValue(static_cast<Gen>(c - 1), 100);
        }
        level.blockRatio[static_cast<size_t>(x)] = ratio;
    }

    const auto holes = Holes(number, random);
    for (int i = 0; i < LevelModel::CellCount; ++i)
        level.cells[static_cast<size_t>(i)].isHole = holes[static_cast<size_t>(i)];

    // The families, bigger ones first so they find room.
    auto families = PickFamilies(number, random);
    std::stable_sort(families.begin(), families.end(), [](const Family* a, const Family* b) {
        return a->width * a->height > b->width * b->height;
    });
    // Pieces that must reach the bottom go last, into columns left open.
    std::stable_sort(families.begin(), families.end(), [](const Family* a, const Family* b) {
        return ReachesBottom(a->placement) < ReachesBottom(b->placement);
    });
    Placer placer(level, random);
    bool asksColours = families.empty();
    int itemHits = 0;  // the hits of power items the pieces only they break need
    std::vector<Placer::Footprint> itemOnlyTargets;  // those pieces
    const double share = families.size() > 1 ? 0.65 : 1.0;
    for (const Family* family : families) {
        const double since =
            std::clamp((number - family->tutorial) / double(kLastLevel - family->tutorial + 1), 0.0, 1.0);
        const double wanted = (family->minPieces + (family->maxPieces - family->minPieces) * since) * share *
                              shrink * (0.85 + 0.3 * random.Value());
        const int pieces = std::max(1, static_cast<int>(std::lround(wanted)));
        const int healthBefore = placer.HealthPlaced();
        const size_t before = placer.Placed().size();
        const int placed = placer.Place(*family, pieces, colours);
        if (placed == 0) continue;
        if (OnlyItemsBreak(family->layer)) {
            itemHits += placed * ItemHitsOf(family->layer);
            itemOnlyTargets.insert(itemOnlyTargets.end(), placer.Placed().begin() + static_cast<long>(before),
                                   placer.Placed().end());
        }
        switch (family->goal) {
            case GoalRule::None:
                asksColours = true;
                break;
            case GoalRule::PerPiece:
                AddGoal(level, family->mission, placed * (family->width * family->height > 1 ? 1 : 1));
                break;
            case GoalRule::PerHealth:
                AddGoal(level, family->mission, placer.HealthPlaced() - healthBefore);
                break;
            case GoalRule::PerGrape:
                AddGoal(level, family->mission, GrapesWithin(colours) * placed);
                break;
            case GoalRule::PerNine:
                AddGoal(level, family->mission, 9 * placed);
                break;
            case GoalRule::Chosen: {
                const int each = static_cast<int>(std::lround(
                    (family->chosenLow + (family->chosenHigh - family->chosenLow) * since) * shrink));
                AddGoal(level, family->mission, std::max(3, each * placed));
                break;
            }
        }
    }
    // Kinds that only power items break come with rockets and bombs ready on the board, so the player
    // has something to break them with before making items of their own: one for each piece, or two
    // thirds of the hits the pieces need when that is more (at most six); a tutorial level, which
    // shows what the items do, has one for every hit.  Each is aimed as a designer would
    // place it: at the pieces in turn (pieces come in mirrored pairs, so a row rocket in a pair's row hits
    // both), and a column rocket at a piece that falls once hit, so that it finds it wherever it lands.
    if (itemHits > 0) {
        const int pieces = static_cast<int>(itemOnlyTargets.size());
        const int wanted = IsTutorialLevel(number) ? itemHits : std::max(pieces, (2 * itemHits + 2) / 3);
        const int items = std::clamp(wanted, 1, 6);
        const std::array kinds = {B::RocketH, B::Bomb, B::RocketV};
        int placedItems = 0;
        for (int k = 0; placedItems < items && k < 12; ++k) {
            const auto& target = itemOnlyTargets[static_cast<size_t>(placedItems) % itemOnlyTargets.size()];
            const B kind =
                target.layer == B::GoldStone ? B::RocketV : kinds[static_cast<size_t>(k) % kinds.size()];
            if (placer.PlaceAimedAt(kind, target)) {
                ++placedItems;
            } else {
                Family ready{};
                ready.layer = kind;
                placedItems += placer.Place(ready, 1, colours);
            }
        }
    }
    if (level.missions.Empty()) asksColours = true;
    if (asksColours || Chance(random, 0.25)) {
        const int goals = colourCount >= 5 && Chance(random, 0.4) ? 2 : 1;
        std::vector<int> left = colours;
        for (int k = 0; k < goals; ++k) {
            const size_t pick = random.Below(left.size());
            const double count = (20 + 30 * Progress(number)) * shrink * (0.8 + 0.4 * random.Value()) /
                                 (goals == 2 ? 1.4 : 1.0);
            AddGoal(level, static_cast<M>(left[pick]), std::max(6, static_cast<int>(std::lround(count))));
            left.erase(left.begin() + static_cast<long>(pick));
        }
    }
    return level;
}

}  // namespace pomerel::sim
