// The level text: what is written, what is left out, what reading assigns, and texts that are not
// levels.
#include <gtest/gtest.h>

#include "foundation/Log.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

using B = LevelModel::BlockLayerType;
using C = LevelModel::CoverLayerType;
using M = LevelModel::MissionType;
using G = LevelModel::GeneratableBlockType;

// The text of 81 cells that hold nothing but their position.
std::string PlainCells() {
    // Goes row by row like the record, so entry i sits at column i % 9 and row i / 9, and the
    // last, 80, is (8, 8).
    std::string cells;
    for (int i = 0; i < 81; ++i) {
        if (i) cells += ',';
        cells += "{\"x\":" + std::to_string(i % 9) + ",\"y\":" + std::to_string(i / 9) + "}";
    }
    return cells;
}

std::string LevelTextWith(const std::string& members) {
    // The members come without braces or a trailing comma; the comma is added only if there are
    // any, since a stray one would not be JSON.
    return "{" + members + (members.empty() ? "" : ",") + "\"cells\":[" + PlainCells() + "]}";
}

// Shows how one cell is written by placing it first on a board of default cells and cutting its
// part out of the level's text.
std::string CellText(const LevelModel::CellModel& cell) {
    LevelModel level;
    level.cells.assign(81, LevelModel::CellModel{});
    level.cells[0] = cell;
    const std::string text = LevelText::WriteLevel(level);
    // The 9 is the length of the searched key with its colon and opening bracket, so start is the
    // cell's own first character.
    const auto start = text.find("\"cells\":[") + 9;
    // The pattern starts with a comma, so it finds the second cell even when the first is written
    // exactly the same way.
    return text.substr(start, text.find(",{\"x\":0,\"y\":0}", start) - start);
}

TEST(LevelText, CellAtOriginWritesOnlyItsPosition) {
    LevelModel::CellModel cell;  // (0, 0), a random plain block
    // Zero coordinates are written because the value left out for them is -1, not 0.
    EXPECT_EQ(CellText(cell), R"({"x":0,"y":0})");
    cell.isHole = true;
    EXPECT_EQ(CellText(cell), R"({"x":0,"y":0,"isHole":true})");
}

TEST(LevelText, CellMembersInOrderWithLayersAsNumbers) {
    LevelModel::CellModel cell;
    cell.x = 3;
    cell.y = 4;
    // Block has the number 100 and is written; None is 0, the default, and is left out.
    cell.blockLayer = B::Block;
    cell.coverLayer = C::Jail;
    cell.SetColor(3);
    EXPECT_EQ(CellText(cell),
              R"({"x":3,"y":4,"blockLayer":100,"coverLayer":2,"blockOptions":{"Color":"3"}})");

    LevelModel::CellModel unplaced;
    unplaced.x = -1;  // the declared default: left out
    unplaced.y = -1;
    // An optional that holds an empty dictionary is written as such, so the text keeps the
    // difference from a cell without options.
    unplaced.blockOptions.emplace();  // empty options are not absent options
    EXPECT_EQ(CellText(unplaced), R"({"blockOptions":{}})");
}

TEST(LevelText, RecordMembersInOrderDefaultsLeftOut) {
    LevelModel level;
    level.id = 7;
    level.move = 25;
    level.isHard = true;
    level.missions.SetValue(M::Block_1, 20);
    // Leaving out defaults applies to the record's own members, not to the entries inside its
    // dictionaries.
    level.missions.SetValue(M::Box, 0);  // a dictionary entry is written even when 0
    LevelModel::BlockRatio ratio;
    ratio.SetValue(G::Block2, 100);
    ratio.SetValue(G::NoBlock, 100);
    level.blockRatio = {ratio};
    level.cells.assign(81, LevelModel::CellModel{});
    const std::string text = LevelText::WriteLevel(level);
    // Compares everything up to the cells, which keeps 81 identical entries out of the expected
    // text.
    EXPECT_EQ(text.substr(0, text.find("\"cells\"")),
              R"({"id":7,"move":25,"isHard":true,"scores":[100,200,300],"missions":{"Block_1":20,"Box":0},)"
              R"("blockRatio":[{"Block2":100,"NoBlock":100}],)");

    LevelModel empty;
    // A move of 0 is left out, while the scores and the empty lists are still written. The writer
    // does not ask for 81 cells; that rule belongs to the reader.
    empty.move = 0;
    EXPECT_EQ(LevelText::WriteLevel(empty),
              R"({"scores":[100,200,300],"missions":{},"blockRatio":[],"cells":[]})");
}

TEST(LevelText, ReadingStartsFromDefaultsAndSkipsDefaultValues) {
    // move 0 and x/y -1 are their defaults and are not assigned; unknown members are skipped.
    auto level = LevelText::ReadLevel(
        "{\"move\":0,\"future\":{\"a\":[1]},\"isHard\":null,"
        "\"cells\":[{\"x\":-1,\"y\":-1,\"isHole\":false,\"blockLayer\":0,\"glow\":1}," +
        PlainCells().substr(PlainCells().find("},") + 2) + "]}");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->move, 50);
    EXPECT_EQ(level->scores, (std::vector<int32_t>{100, 200, 300}));
    // The cell ends up at (0, 0), not (-1, -1), because a value equal to the text's default is
    // skipped and the record's own stays.
    EXPECT_EQ(level->cells[0], LevelModel::CellModel{});
    EXPECT_EQ(level->cells[80].x, 8);
    EXPECT_EQ(level->cells[80].y, 8);
    EXPECT_TRUE(level->blockRatio.empty());
}

TEST(LevelText, ListsInTheTextReplaceTheRecordsOwn) {
    auto level =
        LevelText::ReadLevel(LevelTextWith(R"("move":12,"scores":[7],"missions":{"Box":3,"Block_1":20})"));
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->move, 12);
    // The single score replaces the three default ones; it is not added behind them.
    EXPECT_EQ(level->scores, std::vector<int32_t>{7});
    // Mission keys come back as the same dictionary, in the text's order.
    ASSERT_EQ(level->missions.Count(), 2u);
    // Box comes first as in the text, although Block_1 has the lower number.
    EXPECT_EQ(level->missions.Entries()[0].first, M::Box);
    EXPECT_EQ(level->missions.Entries()[1].first, M::Block_1);
    EXPECT_NE(LevelText::WriteLevel(*level).find(R"("missions":{"Box":3,"Block_1":20})"), std::string::npos);
}

TEST(LevelText, OptionsAndLayersAsTheyComeIn) {
    std::string cells = PlainCells();
    // Replaces the first cell up to and including its closing brace, and leaves the comma before
    // the next one.
    cells.replace(
        0, cells.find('}') + 1,
        R"({"x":0,"y":0,"blockLayer":"Box","coverLayer":3,"blockOptions":{"Health":2,"Color":"abc","Note":null,"Tag":"x"}})");
    auto level = LevelText::ReadLevel("{\"cells\":[" + cells + "]}");
    ASSERT_TRUE(level.has_value());
    const auto& cell = level->cells[0];
    // A layer may be given by name or by number; the writer uses numbers.
    EXPECT_EQ(cell.blockLayer, B::Box);
    EXPECT_EQ(cell.coverLayer, C::MetalJail);
    // The text has a bare number 2, which the reader turns into an option text.
    EXPECT_EQ(cell.Health(), 2);
    EXPECT_EQ(cell.Color(), 0);
    EXPECT_EQ(cell.Option("Tag"), "x");  // options the game does not read are carried along
    // An option of null is treated as if it were not there.
    EXPECT_FALSE(cell.Option("Note").has_value());

    // A layer number the game does not know is kept, so the text comes back unchanged.
    cells = PlainCells();
    // 77 has no member in the layer enumeration, and the record holds it all the same.
    cells.replace(0, cells.find('}') + 1, R"({"x":0,"y":0,"blockLayer":77})");
    const std::string text =
        "{\"move\":50,\"scores\":[1,2,3],\"missions\":{},\"blockRatio\":[],\"cells\":[" + cells + "]}";
    level = LevelText::ReadLevel(text);
    ASSERT_TRUE(level.has_value());
    // An exact match is possible because the input follows the writer's own order of members and
    // leaves out the same defaults, id and isHard among them.
    EXPECT_EQ(LevelText::WriteLevel(*level), text);
}

TEST(LevelText, NotALevel) {
    // Each reason is the part of the message that names the member at fault, down to the list
    // index or dictionary key.
    struct Case {
        std::string text;
        std::string reason;
    };
    std::string cells80 = PlainCells();
    // Cuts off the last cell from its comma onwards, which leaves 80.
    cells80.erase(cells80.rfind(",{"));
    // The 13 in the replacements below is the length of the first plain cell. The id 4294967296 is
    // 2^32, which would become 0 if narrowed to 32 bits, so it has to be refused as out of range.
    const std::vector<Case> cases{
        {"", "not JSON"},
        {"{\"id\":1,", "not JSON"},
        {"level one", "not JSON"},
        {"[1,2]", "is not a JSON object"},
        {"{\"id\":1}", "cells has 0 entries, not 81"},
        {"{\"cells\":[" + cells80 + "]}", "cells has 80 entries, not 81"},
        {"{\"cells\":[" + PlainCells() + ",{}]}", "cells has 82 entries, not 81"},
        {LevelTextWith(R"("move":"12")"), "move is not a number"},
        {LevelTextWith(R"("move":12.5)"), "move is not a whole number"},
        {LevelTextWith(R"("id":1e20)"), "id is not a whole number"},
        {LevelTextWith(R"("id":4294967296)"), "id is out of range"},
        {LevelTextWith(R"("isHard":1)"), "isHard is not true or false"},
        {LevelTextWith(R"("scores":{"a":1})"), "scores is not a list"},
        {LevelTextWith(R"("missions":{"Bogus":3})"), "missions has an unknown key \"Bogus\""},
        {LevelTextWith(R"("missions":[1])"), "missions is not an object"},
        {LevelTextWith(R"("missions":{"Box":"3"})"), "missions.Box is not a number"},
        {LevelTextWith(R"("blockRatio":{"Block1":100})"), "blockRatio is not a list"},
        {LevelTextWith(R"("blockRatio":[{"Block7":100}])"), "blockRatio[0] has an unknown key \"Block7\""},
        {LevelTextWith(R"("blockRatio":[5])"), "blockRatio[0] is not an object"},
        {"{\"cells\":[" + PlainCells().replace(0, 13, "7") + "]}", "cells[0] is not an object"},
        {"{\"cells\":[" + PlainCells().replace(0, 13, R"({"blockOptions":{"Color":[3]}})") + "]}",
         "cells[0].blockOptions.Color is not a text"},
        {"{\"cells\":[" + PlainCells().replace(0, 13, R"({"blockLayer":"Boxx"})") + "]}",
         "cells[0].blockLayer names no layer"},
        {"{\"cells\":" + PlainCells() + "}", "not JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelText::ReadLevel(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nwanted: " << c.reason;

        // Created anew for each case and after the first read, so just the logging reader's line
        // is counted.
        LogCapture log;
        EXPECT_FALSE(LevelText::ReadLevelOrLog(c.text, "Levels/level_9").has_value());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Levels/level_9"), std::string::npos);
    }
}

TEST(LevelText, LevelListEntries) {
    LevelModel::Mission missions;
    missions.SetValue(M::Box, 5);
    // The second entry is not hard and has no goals: its false isHard is left out of the text,
    // while its empty missions are written.
    const std::vector<LevelListModel> list{{12, true, missions}, {13, false, {}}};
    const std::string text = LevelText::WriteLevelList(list);
    EXPECT_EQ(text, R"([{"id":12,"isHard":true,"missions":{"Box":5}},{"id":13,"missions":{}}])");
    EXPECT_EQ(LevelText::ReadLevelList(text), list);

    std::string error;
    EXPECT_FALSE(LevelText::ReadLevelList(R"({"id":1})", &error).has_value());
    EXPECT_NE(error.find("not a JSON list"), std::string::npos);
    EXPECT_FALSE(LevelText::ReadLevelList(R"([{"id":1},{"isHard":"yes"}])", &error).has_value());
    // The reason gives the position in the list, counted from 0. The comparison is exact, so it
    // also shows that the reader replaced the earlier message in the same string.
    EXPECT_EQ(error, "[1].isHard is not true or false");
}

}  // namespace
}  // namespace pomerel
