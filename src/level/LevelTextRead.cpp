// Reading level texts.  A text is read onto a fresh record: each member found replaces the record's
// own, a member equal to its default (or null) is not assigned, and members the record does not have
// are skipped.  Anything of the wrong shape makes the whole text "not a level", with a reason that
// names the member.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "device/KelMisc.h"
#include "level/LevelRules.h"
#include "level/LevelText.h"

namespace pomerel {

namespace {

using Json = nlohmann::ordered_json;
using Cell = LevelModel::CellModel;

// Where a value sits in the text ("cells[3].blockLayer"), spelled out only when reading fails.
struct Where {
    // A node holds either a list name with an index or a member name; the unused name stays empty.
    // The names are views, so the text they point at must outlive the node.
    std::string_view list;
    int64_t index = -1;
    std::string_view member;
    // Borrowed, not owned: the parent is normally a local of the calling method and must stay
    // alive while this node is used.
    const Where* parent = nullptr;

    Where Member(std::string_view name) const { return {{}, -1, name, this}; }
    Where Item(std::string_view name, size_t i) const { return {name, static_cast<int64_t>(i), {}, this}; }

    // Builds the path from the root down by recursion. For cells[3].blockLayer the root gives
    // nothing, the item gives "cells[3]" and the member adds ".blockLayer". An item with an empty
    // list name gives just "[3]".
    std::string Text() const {
        std::string out = parent ? parent->Text() : std::string();
        std::string_view head = list.empty() ? member : list;
        if (!head.empty()) {
            if (!out.empty()) out += '.';
            out += head;
        }
        if (index >= 0) out += "[" + std::to_string(index) + "]";
        return out;
    }
};

// Turns parsed JSON into record members. Each reading method returns false once Fail has stored
// the reason, and callers pass that false straight up, so the first failure ends the read and its
// message survives. Missions, Ratios, Cells and Scores fill a local and move it out only on
// success, so a failure inside them leaves the target as it was.
class Reader {
public:
    std::string error;

    // Takes the text as a parentless member, so Fail("cells", "is not a list") reads "cells is not
    // a list".
    bool Fail(std::string_view where, std::string_view what) { return Fail(Where{{}, -1, where}, what); }

    bool Fail(const Where& where, std::string_view what) {
        error = where.Text();
        // An empty path means that the value at the very top is at fault.
        if (error.empty()) error = "the text";
        error += ' ';
        error += what;
        return false;
    }

    bool Int(const Json& v, const Where& where, int32_t& out) {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        // Unsigned has to be tested first, because is_number_integer is true for unsigned values
        // as well. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range
        // test.
        if (v.is_number_unsigned()) {
            const auto n = v.get<uint64_t>();
            if (n > static_cast<uint64_t>(hi)) return Fail(where, "is out of range");
            out = static_cast<int32_t>(n);
            return true;
        }
        if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n < lo || n > hi) return Fail(where, "is out of range");
            out = static_cast<int32_t>(n);
            return true;
        }
        if (v.is_number_float()) {
            // 12.0 is a whole number; 12.5 is not.
            const double d = v.get<double>();
            // The range is tested before the cast, since converting a double outside the int32_t
            // range is undefined. Both limits are exact as doubles, so the comparison loses
            // nothing at the edges.
            if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d != std::trunc(d)) {
                return Fail(where, "is not a whole number");
            }
            out = static_cast<int32_t>(d);
            return true;
        }
        return Fail(where, "is not a number");
    }

    bool Bool(const Json& v, const Where& where, bool& out) {
        if (!v.is_boolean()) return Fail(where, "is not true or false");
        out = v.get<bool>();
        return true;
    }

    // A layer is written as its number; the member name is accepted as well.
    template <class E>
    bool Layer(const Json& v, const Where& where, E& out) {
        if (v.is_string()) {
            auto member = EnumFromName<E>(v.get_ref<const std::string&>());
            if (!member) return Fail(where, "names no layer");
            out = *member;
            return true;
        }
        int32_t n = 0;
        if (!Int(v, where, n)) return false;
        // A number outside the enum is kept, not refused, so the layer can be written back
        // unchanged. The enums have a fixed int32_t base, which makes the cast valid for every n.
        out = static_cast<E>(n);
        return true;
    }

    // Dictionary keys are member names; the member's number in decimal is accepted too.
    template <class E>
    bool Key(const std::string& key, const Where& where, E& out) {
        if (auto member = EnumFromName<E>(key)) {
            out = *member;
            return true;
        }
        int32_t n = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
        // The whole key must be digits with an optional minus, so "7x" fails although from_chars
        // reads a 7 from it. Unlike a layer, the number must also belong to a declared member.
        if (ec == std::errc{} && end == key.data() + key.size() && IsDefined(static_cast<E>(n))) {
            out = static_cast<E>(n);
            return true;
        }
        return Fail(where, "has an unknown key \"" + key + "\"");
    }

    bool Missions(const Json& v, const Where& where, LevelModel::Mission& out) {
        if (!v.is_object()) return Fail(where, "is not an object");
        LevelModel::Mission missions;
        for (const auto& [key, value] : v.items()) {
            LevelModel::MissionType type{};
            int32_t count = 0;
            if (!Key(key, where, type) || !Int(value, where.Member(key), count)) return false;
            // A name and its number can both appear: {"Box": 5, "7": 8} gives one Box goal of 8,
            // because SetValue replaces the earlier count.
            missions.SetValue(type, count);
        }
        out = std::move(missions);
        return true;
    }

    bool Ratios(const Json& v, std::vector<LevelModel::BlockRatio>& out) {
        if (!v.is_array()) return Fail("blockRatio", "is not a list");
        std::vector<LevelModel::BlockRatio> ratios;
        ratios.reserve(v.size());
        // Has to be a named object that outlives the loop, because Item keeps a pointer to it.
        const Where top;
        for (size_t i = 0; i < v.size(); ++i) {
            const Where where = top.Item("blockRatio", i);
            if (!v[i].is_object()) return Fail(where, "is not an object");
            LevelModel::BlockRatio ratio;
            for (const auto& [key, value] : v[i].items()) {
                LevelModel::GeneratableBlockType type{};
                int32_t amount = 0;
                if (!Key(key, where, type) || !Int(value, where.Member(key), amount)) return false;
                // Put keeps an amount of 0 as an entry; SetValue would drop the kind and change
                // what the column can generate.
                ratio.Put(type, amount);
            }
            ratios.push_back(std::move(ratio));
        }
        out = std::move(ratios);
        return true;
    }

    bool Options(const Json& v, const Where& where, LevelModel::BlockOptions& out) {
        if (!v.is_object()) return Fail(where, "is not an object");
        out.clear();
        for (const auto& [key, value] : v.items()) {
            // A null option is dropped, as if the key were not in the text.
            if (value.is_null()) continue;
            if (value.is_string()) {
                out.emplace_back(key, value.get<std::string>());
            } else if (value.is_number_integer()) {
                // Integers become their decimal text, so 3 is stored as "3" and Health() reads it
                // back as 3. Fractions, booleans and nested values are refused below.
                out.emplace_back(key, value.dump());
            } else {
                return Fail(where.Member(key), "is not a text");
            }
        }
        return true;
    }

    bool ReadCell(const Json& v, const Where& where, Cell& cell) {
        if (!v.is_object()) return Fail(where, "is not an object");
        for (const auto& [key, value] : v.items()) {
            if (value.is_null()) continue;
            const Where at = where.Member(key);
            if (key == "x" || key == "y") {
                int32_t n = 0;
                if (!Int(value, at, n)) return false;
                // An explicit -1 counts as the default and is not assigned, so the fresh cell
                // keeps its 0.
                if (n != Cell::DeclaredDefaultPosition) (key == "x" ? cell.x : cell.y) = n;
            } else if (key == "isHole") {
                if (!Bool(value, at, cell.isHole)) return false;
            } else if (key == "blockLayer") {
                if (!Layer(value, at, cell.blockLayer)) return false;
            } else if (key == "coverLayer") {
                if (!Layer(value, at, cell.coverLayer)) return false;
            } else if (key == "blockOptions") {
                // Read into a local so that the cell's options become present only after every
                // entry was accepted. An empty object still gives present but empty options.
                LevelModel::BlockOptions options;
                if (!Options(value, at, options)) return false;
                cell.blockOptions = std::move(options);
            }
        }
        return true;
    }

    bool Cells(const Json& v, std::vector<Cell>& out) {
        if (!v.is_array()) return Fail("cells", "is not a list");
        // Sized up front with default cells, each then filled in place. The number of entries is
        // not judged here; Level does that once all members are read.
        std::vector<Cell> cells(v.size());
        const Where top;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!ReadCell(v[i], top.Item("cells", i), cells[i])) return false;
        }
        out = std::move(cells);
        return true;
    }

    bool Scores(const Json& v, std::vector<int32_t>& out) {
        if (!v.is_array()) return Fail("scores", "is not a list");
        // Any length is accepted, and the list replaces the default three scores as a whole; an
        // empty list leaves none.
        std::vector<int32_t> scores(v.size());
        const Where top;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!Int(v[i], top.Item("scores", i), scores[i])) return false;
        }
        out = std::move(scores);
        return true;
    }

    // Members shared by a level and a list entry; `handled` tells whether the key was one of them.
    bool Common(const Where& at, const std::string& key, const Json& value, int32_t& id, bool& isHard,
                LevelModel::Mission& missions, bool& handled) {
        // Set before the tests so that each branch can return at once; only a key that matches
        // none of them resets it. A true result with handled false means "not mine", not a
        // failure.
        handled = true;
        if (key == "id") {
            int32_t n = 0;
            if (!Int(value, at.Member("id"), n)) return false;
            // 0 is the default of id, so it is left unassigned.
            if (n != 0) id = n;
            return true;
        }
        if (key == "isHard") return Bool(value, at.Member("isHard"), isHard);
        if (key == "missions") return Missions(value, at.Member("missions"), missions);
        handled = false;
        return true;
    }

    // Reads the members in text order onto a record that already holds its defaults. Keys matching
    // no branch are passed over without an error.
    bool Level(const Json& v, LevelModel& level) {
        if (!v.is_object()) return Fail("the text", "is not a JSON object");
        const Where top;
        for (const auto& [key, value] : v.items()) {
            if (value.is_null()) continue;
            bool handled = false;
            if (!Common(top, key, value, level.id, level.isHard, level.missions, handled)) return false;
            if (handled) continue;
            if (key == "move") {
                int32_t n = 0;
                if (!Int(value, top.Member("move"), n)) return false;
                // A move of 0 is not assigned, so the record keeps DefaultMove, 50. Negative
                // numbers are stored and left for LevelRules to refuse.
                if (n != 0) level.move = n;
            } else if (key == "scores") {
                if (!Scores(value, level.scores)) return false;
            } else if (key == "blockRatio") {
                if (!Ratios(value, level.blockRatio)) return false;
            } else if (key == "cells") {
                if (!Cells(value, level.cells)) return false;
            }
        }
        // Checked after the loop, so a text without a cells member is caught as well: the record
        // then has 0 entries, not 81.
        if (level.cells.size() != static_cast<size_t>(LevelModel::CellCount)) {
            return Fail("cells", "has " + std::to_string(level.cells.size()) + " entries, not " +
                                     std::to_string(LevelModel::CellCount));
        }
        return true;
    }

    // The handled flag is not looked at afterwards, because an entry has no members beyond the
    // shared ones and others are skipped.
    bool ListEntry(const Json& v, const Where& where, LevelListModel& entry) {
        if (!v.is_object()) return Fail(where, "is not an object");
        for (const auto& [key, value] : v.items()) {
            if (value.is_null()) continue;
            bool handled = false;
            if (!Common(where, key, value, entry.id, entry.isHard, entry.missions, handled)) return false;
        }
        return true;
    }
};

std::optional<Json> Parse(std::string_view text, std::string* error) {
    // The parser copies a deep value recursively; a text of a few hundred thousand brackets would
    // take the stack with it, so the nesting is counted first.
    if (!KelMisc::JsonNestingWithin(text)) {
        if (error)
            *error = "the text nests deeper than " + std::to_string(KelMisc::JsonDepthLimit) + " levels";
        return std::nullopt;
    }
    // With exceptions off, broken JSON comes back as a discarded value, which has to be tested
    // before anything else uses it.
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        if (error) *error = "the text is not JSON";
        return std::nullopt;
    }
    return json;
}

}  // namespace

// A text passes three stages in order: parsing, shape and types, then the rules of play. The first
// stage that fails supplies the reason. On success the caller's error string is not touched, so
// test the returned optional and not the string.
std::optional<LevelModel> LevelText::ReadLevel(std::string_view text, std::string* error) {
    auto json = Parse(text, error);
    if (!json) return std::nullopt;
    Reader reader;
    // Starts with the defaults, 50 moves and scores 100, 200, 300, which stay where the text says
    // nothing.
    LevelModel level;
    if (!reader.Level(*json, level)) {
        if (error) *error = std::move(reader.error);
        return std::nullopt;
    }
    // A text of the right shape may still hold a level nobody can play (negative moves, a goal of
    // 0 or less, no cell to tap); the board never sees one.
    if (auto problem = LevelRules::Problem(level)) {
        if (error) *error = std::move(*problem);
        return std::nullopt;
    }
    return level;
}

// One bad entry rejects the whole list. Entries are checked for shape only; LevelRules is not
// applied to their goals, and an empty list is a valid result.
std::optional<std::vector<LevelListModel>> LevelText::ReadLevelList(std::string_view text,
                                                                    std::string* error) {
    auto json = Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        if (error) *error = "the text is not a JSON list";
        return std::nullopt;
    }
    Reader reader;
    const Where top;
    std::vector<LevelListModel> list(json->size());
    for (size_t i = 0; i < json->size(); ++i) {
        // The empty list name makes messages start at the index, such as "[2].id is out of range".
        if (!reader.ListEntry((*json)[i], top.Item("", i), list[i])) {
            if (error) *error = std::move(reader.error);
            return std::nullopt;
        }
    }
    return list;
}

}  // namespace pomerel
