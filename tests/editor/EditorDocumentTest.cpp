// The editor's painting rules, goal count, scores, level slots and undo, on the document alone.
#include <gtest/gtest.h>

#include "editor/EditorDocument.h"
#include "editor/EditorHistory.h"
#include "editor/EditorLevelList.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

using Block = LevelModel::BlockLayerType;
using Cover = LevelModel::CoverLayerType;
using Mission = LevelModel::MissionType;

// Fills only the block side of the brush and leaves the cover kind at its default, so Paint sees a
// block brush.
EditorObject BlockBrush(Block kind, int color = 0, int health = 0) {
    EditorObject brush;
    brush.blockObstacleType = kind;
    brush.color = color;
    brush.health = health;
    return brush;
}

// The counterpart of BlockBrush: the block kind keeps its default, so the brush concerns the cover
// layer alone.
EditorObject CoverBrush(Cover kind, int health = 0) {
    EditorObject brush;
    brush.coverObstacleType = kind;
    brush.health = health;
    return brush;
}

// Returns a reference into the document's own level, so it shows later paints and must not outlive
// the document. The cell pointer is dereferenced unchecked, so x and y must lie on the board.
const LevelModel::CellModel& At(const EditorDocument& document, int x, int y) {
    return *document.Level().Cell(x, y);
}

// Copies the goals in the order the level iterates them, so the comparisons below check that order
// as well as the counts.
std::vector<std::pair<Mission, int>> Goals(const EditorDocument& document) {
    return {document.Level().missions.begin(), document.Level().missions.end()};
}

TEST(EditorPainting, AnEmptyCellWithoutABrushTogglesBetweenHoleAndNormal) {
    EditorDocument document;
    // A null brush stands for no brush selected, which also serves as the eraser in the tests
    // below.
    document.Paint(4, 4, nullptr);
    EXPECT_TRUE(At(document, 4, 4).isHole);
    document.Paint(4, 4, nullptr);
    EXPECT_FALSE(At(document, 4, 4).isHole);
    // A brush on a hole gives the cell back instead of painting it.
    const auto box = BlockBrush(Block::Box, 0, 2);
    // The cell is normal again at this point, so this tap makes a fresh hole for the box brush to
    // meet.
    document.Paint(4, 4, nullptr);
    document.Paint(4, 4, &box);
    EXPECT_FALSE(At(document, 4, 4).isHole);
    EXPECT_EQ(At(document, 4, 4).blockLayer, Block::None);
}

TEST(EditorPainting, ABrushMeetingALayerErasesItAndTheNextTapPlaces) {
    EditorDocument document;
    const auto balloon = BlockBrush(Block::Balloon);
    const auto box = BlockBrush(Block::Box, 0, 3);
    document.Paint(2, 2, &balloon);
    // The box differs from the balloon, yet the first tap only clears the layer. Replacing a block
    // therefore takes two taps.
    document.Paint(2, 2, &box);
    EXPECT_EQ(At(document, 2, 2).blockLayer, Block::None);
    document.Paint(2, 2, &box);
    EXPECT_EQ(At(document, 2, 2).blockLayer, Block::Box);
    EXPECT_EQ(At(document, 2, 2).Health(), 3);

    // Covers: a second tap of a cover brush takes the cover; a block placed under a metal jail
    // keeps the jail's layers.
    const auto jail = CoverBrush(Cover::MetalJail, 2);
    const auto red = BlockBrush(Block::Block, 1);
    document.Paint(5, 5, &jail);
    // The red brush carries health 0 and the jail 2. The cell ends with colour 1 from the brush
    // and health still 2, so painting the block must not overwrite the jail's layers.
    document.Paint(5, 5, &red);
    EXPECT_EQ(At(document, 5, 5).coverLayer, Cover::MetalJail);
    EXPECT_EQ(At(document, 5, 5).Health(), 2);
    EXPECT_EQ(At(document, 5, 5).Color(), 1);
    document.Paint(5, 5, &jail);
    EXPECT_EQ(At(document, 5, 5).coverLayer, Cover::None);
}

// The multi-cell pieces, in a table: where the tap is, what stood on the board, what is placed.
struct PieceCase {
    const char* name;
    Block kind;
    // The tapped cell, which becomes the anchor when the piece fits.
    int x, y;
    std::vector<std::pair<int, int>> expected;  // cells holding the piece afterwards, anchor first
};

TEST(EditorPainting, MultiCellPiecesTakeTheirFootprintOrStopAtTheEdge) {
    // The board is nine cells each way, with indexes 0 to 8. A tractor tapped at x = 7 just fits
    // on columns 7 and 8, while at x = 8 it would need column 9. A toy box at y = 8 would need row
    // 9. An empty expected list means nothing is placed.
    const std::vector<PieceCase> cases = {
        {"carrot farm", Block::CarrotFarm, 3, 3, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}},
        {"tractor is two wide", Block::Tractor, 7, 0, {{7, 0}, {8, 0}}},
        {"carrot farm at the right edge", Block::CarrotFarm, 8, 2, {}},
        {"toy box at the top edge", Block::ToyBox, 2, 8, {}},
        {"tractor at the right edge", Block::Tractor, 8, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorDocument document;
        // A jail on the tapped cell and a balloon to its right: the piece replaces what it covers.
        const auto jail = CoverBrush(Cover::Jail);
        const auto balloon = BlockBrush(Block::Balloon);
        document.Paint(c.x, c.y, &jail);
        // For the cases at x = 8 this taps column 9, off the board, so the test also relies on
        // Paint accepting such a tap.
        document.Paint(c.x + 1, c.y, &balloon);
        const auto brush = BlockBrush(c.kind, 2, 4);
        document.Paint(c.x, c.y, &brush);
        int placed = 0;
        // Counts over the whole board, so a stray cell of the piece outside its footprint fails
        // the case too.
        for (const auto& cell : document.Level().cells) placed += cell.blockLayer == c.kind ? 1 : 0;
        EXPECT_EQ(placed, static_cast<int>(c.expected.size()));
        // A piece that does not fit leaves the tapped cell emptied, nothing else.
        EXPECT_EQ(At(document, c.x, c.y).coverLayer, Cover::None);
        // The guard keeps the read on the board: at x = 8 there is no right neighbour. It leaves
        // the toy box at (2,8), whose neighbour (3,8) held the balloon.
        if (c.expected.empty() && c.x + 1 < 9) {
            // Visited before the edge stopped the piece, so emptied.
            EXPECT_EQ(At(document, c.x + 1, c.y).blockLayer, Block::None);
        }
        for (const auto& [x, y] : c.expected) {
            EXPECT_EQ(At(document, x, y).blockLayer, c.kind);
            // Group numbers start at 1 in a new document, and the cells of one piece share the
            // number.
            EXPECT_EQ(At(document, x, y).Group(), 1);
            // Cells are indexed as x + 9 * y. For the farm at (3,3) the cell (4,4) has index 40
            // and must lead back to the anchor, index 30.
            EXPECT_EQ(document.AnchorOf(x + 9 * y), c.x + 9 * c.y);
        }
        if (!c.expected.empty()) {
            // The brush has colour 2. The tractor stores it on its anchor, but a carrot farm has
            // no colour and must stay at 0.
            EXPECT_EQ(At(document, c.x, c.y).Color(), c.kind == Block::CarrotFarm ? 0 : 2);
        }
    }
}

TEST(EditorPainting, APiecePlacedOverOthersReplacesThemAndGoesWhole) {
    EditorDocument document;
    const auto farm = BlockBrush(Block::CarrotFarm);
    const auto toy = BlockBrush(Block::ToyBox, 3, 5);
    const auto balloon = BlockBrush(Block::Balloon);
    const auto jail = CoverBrush(Cover::Jail);
    document.Paint(1, 1, &farm);      // cells (1,1)-(2,2)
    document.Paint(3, 2, &balloon);   // under the toy box's right column
    document.Paint(2, 3, nullptr);    // a hole under the toy box
    document.Paint(3, 3, &jail);
    document.Paint(2, 2, &toy);       // tapped on the farm: the farm goes, nothing is placed
    EXPECT_EQ(At(document, 1, 1).blockLayer, Block::None);
    EXPECT_EQ(At(document, 2, 2).blockLayer, Block::None);
    // Index 10 is the farm's old anchor. A cell that belongs to no piece answers -1.
    EXPECT_EQ(document.AnchorOf(1 + 9 * 1), -1);

    // The second tap finds no block on the tapped cell, so it places the piece and clears the
    // balloon, the hole and the jail in its way.
    document.Paint(2, 2, &toy);  // covers (2,2) (3,2) (2,3) (3,3)
    EXPECT_EQ(At(document, 3, 2).blockLayer, Block::ToyBox);
    EXPECT_FALSE(At(document, 2, 3).isHole);
    EXPECT_EQ(At(document, 3, 3).coverLayer, Cover::None);
    EXPECT_EQ(At(document, 2, 2).Health(), 5);
    EXPECT_EQ(At(document, 3, 3).Health(), 0);  // only the anchor carries colour and health
    // The farm took group 1 and the toy box 2. The number of an erased piece is not handed out
    // again, and the tap that only erased used none up.
    EXPECT_EQ(document.GroupId(), 2);

    // Any cell of the piece, with the eraser or a block brush, takes the whole piece.
    document.Paint(3, 3, nullptr);
    for (int y = 2; y <= 3; ++y) {
        for (int x = 2; x <= 3; ++x) EXPECT_EQ(At(document, x, y).blockLayer, Block::None);
    }
    // A cover brush never lands inside a piece.
    document.Paint(2, 2, &toy);
    document.Paint(3, 3, &jail);
    EXPECT_EQ(At(document, 3, 3).coverLayer, Cover::None);
    document.Paint(3, 3, &balloon);
    EXPECT_EQ(At(document, 2, 2).blockLayer, Block::None);
}

TEST(EditorGoals, TheCountFollowsTheBoardAfterEveryChange) {
    EditorDocument document;
    // Set by hand, to show that counting rebuilds the goals from the board instead of adding to
    // them.
    document.SetGoal(Mission::Block_1, 30);
    const auto farm = BlockBrush(Block::CarrotFarm);
    const auto toy = BlockBrush(Block::ToyBox, 0, 5);
    const auto grapes = BlockBrush(Block::GrapeBox, 3);
    const auto sponge = BlockBrush(Block::Sponge);
    const auto vine = CoverBrush(Cover::Vine, 1);

    document.Paint(0, 0, &farm);
    document.Paint(4, 0, &farm);
    document.Paint(0, 4, &toy);
    EXPECT_TRUE(document.IsMissionEdited());
    // Counting clears the edited mark. Each farm is worth 9 carrots, so two give 18. The toy box
    // gives its health of 5 once, not once for each of its cells.
    document.CountGoals();
    EXPECT_FALSE(document.IsMissionEdited());
    // The colour goal is gone until it is set again.
    EXPECT_EQ(Goals(document), (std::vector<std::pair<Mission, int>>{{Mission::Carrot, 18}, {Mission::ToyBox, 5}}));

    // The farm brush on a standing farm erases it, which takes the carrots from 18 to 9.
    document.Paint(4, 0, &farm);  // one farm erased
    document.Paint(8, 8, &grapes);
    document.Paint(6, 6, &sponge);
    document.Paint(7, 7, &vine);
    document.CountGoals();
    // Bubble is listed at 0 although no bubble was painted, so a goal may exist before anything on
    // the board counts toward it. The single grape box counts 4.
    EXPECT_EQ(Goals(document), (std::vector<std::pair<Mission, int>>{{Mission::Carrot, 9},
                                                                     {Mission::ToyBox, 5},
                                                                     {Mission::Sponge, 1},
                                                                     {Mission::Bubble, 0},
                                                                     {Mission::Vine, 1},
                                                                     {Mission::GrapeBox, 4}}));
}

TEST(EditorGoals, ScoresAndTheTwoRefusals) {
    EditorDocument document(7);
    // A new document has no goals, and that alone keeps it from being saved.
    EXPECT_EQ(document.Problem(), std::optional<std::string>("No Mission"));
    document.SetGoal(Mission::Block_1, 30);
    document.SetMove(40);
    EXPECT_EQ(document.Problem(), std::nullopt);
    EXPECT_EQ(document.Scores(), (std::vector<int32_t>{15000, 31000, 43000}));
    // Finished writes the same three scores into the level that Scores works out from the
    // document.
    EXPECT_EQ(document.Finished().scores, (std::vector<int32_t>{15000, 31000, 43000}));
    // A goal of 0 is a goal: the level may be saved.
    EditorDocument zero(7);
    zero.SetGoal(Mission::Bubble, 0);
    EXPECT_EQ(zero.Problem(), std::nullopt);
    // The goal and the moves are still set here, so the id of 0 is the only reason left to refuse.
    document.SetLevelId(0);
    EXPECT_EQ(document.Problem(), std::optional<std::string>("Invalid Level"));

    // A large tree adds its share once, on its anchor.
    EditorDocument trees(3);
    const auto tree = BlockBrush(Block::Tree);
    const auto large = BlockBrush(Block::TreeL);
    trees.Paint(0, 0, &tree);
    trees.Paint(2, 2, &large);
    trees.SetGoal(Mission::Tree, 5);
    // Adding the share for each cell the large tree covers would put the first score above 1750.
    EXPECT_EQ(trees.Scores().front(), 500 + 1250);
}

TEST(EditorGenerator, ColoursAndColumnKinds) {
    EditorDocument document;
    // The flags stand for colours 1 to 6 in order, so first, third and fifth give the usable
    // colours 1, 3 and 5. The choice goes into the ratios of every column.
    document.SetColours({true, false, true, false, true, false});
    for (const auto& column : document.Level().blockRatio) {
        EXPECT_TRUE(column.HasValue(LevelModel::GeneratableBlockType::Block1));
        EXPECT_FALSE(column.HasValue(LevelModel::GeneratableBlockType::Block2));
    }
    EXPECT_EQ(document.Level().UsableColors(), (std::vector<int>{1, 3, 5}));
    // Unlike the colours, a kind is set for one column: column 4 gets a value of 100 and its
    // neighbour 3 gets nothing.
    document.SetColumnKind(4, LevelModel::GeneratableBlockType::Seal, true);
    EXPECT_EQ(document.Level().blockRatio[4].GetValue(LevelModel::GeneratableBlockType::Seal), 100);
    EXPECT_FALSE(document.Level().blockRatio[3].HasValue(LevelModel::GeneratableBlockType::Seal));
    document.SetColumnKind(4, LevelModel::GeneratableBlockType::Seal, false);
    EXPECT_FALSE(document.Level().blockRatio[4].HasValue(LevelModel::GeneratableBlockType::Seal));
}

TEST(EditorDocumentText, ALoadedLevelIsKeptAsItCameAndItsPiecesAreFound) {
    EditorDocument made(12);
    const auto hen = BlockBrush(Block::Hen);
    const auto tractor = BlockBrush(Block::Tractor, 4, 6);
    made.Paint(1, 1, &hen);
    made.Paint(5, 0, &tractor);
    made.Paint(8, 8, nullptr);
    // The goals have to be counted before writing, as painting alone leaves them behind the board.
    made.CountGoals();
    const std::string text = LevelText::WriteLevel(made.Finished());

    auto read = LevelText::ReadLevel(text);
    ASSERT_TRUE(read.has_value());
    const auto loaded = EditorDocument::FromLevel(*read);
    // Comparing the written text covers whatever the format stores at once. Loading must therefore
    // not recount or tidy the level.
    EXPECT_EQ(LevelText::WriteLevel(loaded.Finished()), text);
    // The hen is group 1 and the tractor 2. Loading must resume from the highest number, or the
    // next piece painted would share a group with an old one.
    EXPECT_EQ(loaded.GroupId(), 2);
    // Index 20 is the hen's far corner, not its anchor. Asking for it still gives the full piece,
    // anchor first: 10, 11, 19, 20.
    EXPECT_EQ(loaded.PieceCells(2 + 9 * 2), (std::vector<int>{1 + 9 * 1, 2 + 9 * 1, 1 + 9 * 2, 2 + 9 * 2}));
    // Index 6 is the tractor's right cell, whose anchor is index 5.
    EXPECT_EQ(loaded.AnchorOf(6), 5);
}

TEST(EditorHistoryTest, UndoGoesBackPastASave) {
    EditorDocument document(5);
    EditorHistory history;
    const auto bush = BlockBrush(Block::Bush);
    const std::string empty = LevelText::WriteLevel(document.Level());

    // A step is recorded before the change it guards, so undoing returns the document as it stood
    // before that change.
    history.Record(document);
    history.Record(document);  // the same document twice is one step
    document.Paint(0, 0, &bush);
    const std::string saved = LevelText::WriteLevel(document.Level());  // what the server now holds
    history.Record(document);
    document.Paint(1, 0, &bush);
    // Three records leave two steps, the empty level and the one with a single bush. The two undos
    // below dereference their results on the strength of this count.
    ASSERT_EQ(history.Size(), 2u);

    document = *history.Undo();
    EXPECT_EQ(LevelText::WriteLevel(document.Level()), saved);
    document = *history.Undo();
    EXPECT_EQ(LevelText::WriteLevel(document.Level()), empty);
    // With no steps left Undo gives an empty optional, so a caller has to check before
    // dereferencing.
    EXPECT_FALSE(history.Undo().has_value());
}

TEST(EditorLevelListTest, SlotsFillTheGapsAndTheListScrollsBeforeTheLastEdit) {
    LevelModel::Mission goals;
    goals.SetValue(Mission::Box, 10);
    const auto only3 = EditorLevelList::Slots({LevelListModel(3, false, goals)});
    // One saved level is enough to get the full list. Slots are ordered by id from 1, so id 3 sits
    // at index 2 and is the only one marked saved.
    ASSERT_EQ(only3.size(), 2001u);
    for (size_t i = 0; i < only3.size(); ++i) {
        EXPECT_EQ(only3[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(EditorLevelList::IsSaved(only3[i]), i == 2);
    }
    const auto some = EditorLevelList::Slots(
        {LevelListModel(1, false, goals), LevelListModel(2, false, goals), LevelListModel(5, true, goals)});
    ASSERT_EQ(some.size(), 2001u);
    // Ids 3 and 4 are the gap between the saved levels 2 and 5. They sit at indexes 2 and 3 as
    // unsaved slots.
    EXPECT_FALSE(EditorLevelList::IsSaved(some[2]));
    EXPECT_FALSE(EditorLevelList::IsSaved(some[3]));
    EXPECT_TRUE(some[4].isHard);
    // The list starts five items before the last edited level, but not before item 1: 120 gives
    // 115, while 3 would give -2 and is held at 1.
    EXPECT_EQ(EditorLevelList::ScrollItem(3), 1);
    EXPECT_EQ(EditorLevelList::ScrollItem(120), 115);
}

}  // namespace
}  // namespace pomerel::test
