/*
 * Turns a finished attempt into a replay, a replay into compact JSON, and such JSON back into a
 * replay. Of copies the attempt's data, Text writes it with the help of InputJson, and Read checks
 * a text and hands each entry of its input list to ReadInput. Writer and reader share one format,
 * so a key changed on one side needs the same change on the other. Read takes all or nothing: the
 * first bad field ends it with a reason and no record.
 */
#include "board/ReplayRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "board/Attempt.h"
#include "device/KelMisc.h"
#include "foundation/Define.h"
#include "foundation/EnumNames.h"

namespace pomerel {

namespace {

using Json = nlohmann::ordered_json;

// The tools a tap may name in a replay. A name outside this list fails the entry even when the
// enum knows it.
constexpr UserItemType kTools[] = {UserItemType::Hammer, UserItemType::Horizontal, UserItemType::Vertical,
                                   UserItemType::Shuffle};
// The length of this list also caps the booster list in Read: as no booster may repeat, a list of
// four cannot be valid.
constexpr UserItemType kBoosters[] = {UserItemType::BoostRocket, UserItemType::BoostBomb,
                                      UserItemType::BoostRainbow};
// The items the free boost may place.
constexpr ItemType kFreeBoosts[] = {ItemType::RocketH, ItemType::RocketV, ItemType::Bomb, ItemType::Rainbow};

// Three tests must pass: the value is a string, the string names a value of E, and that value is
// in the allowed list. The array length comes from the argument's type, so a list can grow without
// a change here.
template <typename E, size_t N>
std::optional<E> OneOf(const Json& value, const E (&allowed)[N]) {
    if (!value.is_string()) return std::nullopt;
    const auto named = EnumFromName<E>(value.get_ref<const std::string&>());
    if (!named || std::find(std::begin(allowed), std::end(allowed), *named) == std::end(allowed))
        return std::nullopt;
    return named;
}

// The range includes both ends. An absent key, a wrong type and a value out of range all give
// nothing, and so does 3.0, which the parser holds as a float.
std::optional<int64_t> IntIn(const Json& object, const char* key, int64_t min, int64_t max) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // A number above the signed range would turn negative in the conversion below,
    // 18446744073709551615 into -1, so it is compared unsigned first. The cast needs a max that is
    // not negative.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(max)) return std::nullopt;
    const int64_t v = it->get<int64_t>();
    if (v < min || v > max) return std::nullopt;
    return v;
}

// Checks the form alone; whether the digest belongs to the level is not decided here. Upper-case
// digits fail.
bool IsMd5(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

Json InputJson(const AttemptInput& input) {
    Json out;
    out["t"] = input.time;
    switch (input.kind) {
        case AttemptInput::Kind::Tap:
            out["tap"] = Json::array({input.x, input.y});
            // Left out for a plain tap, which then has just the two keys that ReadInput demands of
            // a tap without a tool.
            if (input.tool != UserItemType::None) out["tool"] = std::string(NameOf(input.tool));
            break;
        case AttemptInput::Kind::ExtraMove:
            out["extraMove"] = input.moves;
            break;
        case AttemptInput::Kind::FreeBoost:
            out["freeBoost"] = std::string(NameOf(input.item));
            break;
        case AttemptInput::Kind::SkipShowTime:
            out["skipShowTime"] = true;
            break;
    }
    return out;
}

// The caller passes the time of the entry before as the lower bound. An equal time passes, an
// earlier one does not.
std::optional<AttemptInput> ReadInput(const Json& entry, double after) {
    if (!entry.is_object()) return std::nullopt;
    const auto t = entry.find("t");
    if (t == entry.end() || !t->is_number()) return std::nullopt;
    AttemptInput input;
    input.time = t->get<double>();
    // Inputs come in the order of their times.
    if (!std::isfinite(input.time) || input.time < after) return std::nullopt;
    if (const auto tap = entry.find("tap"); tap != entry.end()) {
        if (!tap->is_array() || tap->size() != 2 || !(*tap)[0].is_number_integer() ||
            !(*tap)[1].is_number_integer())
            return std::nullopt;
        const int64_t x = (*tap)[0].get<int64_t>(), y = (*tap)[1].get<int64_t>();
        // Checked in 64 bits before the narrowing below; 4294967297 cut to 32 bits would pass as
        // 1.
        if (x < 0 || x > 8 || y < 0 || y > 8) return std::nullopt;
        input.kind = AttemptInput::Kind::Tap;
        input.x = static_cast<int32_t>(x);
        input.y = static_cast<int32_t>(y);
        if (const auto tool = entry.find("tool"); tool != entry.end()) {
            const auto type = OneOf(*tool, kTools);
            if (!type) return std::nullopt;
            input.tool = *type;
        }
        // A tap that names no tool must consist of t and tap alone, so a stray third key fails the
        // entry.
        return input.tool == UserItemType::None && entry.size() != 2 ? std::nullopt : std::optional(input);
    }
    // The other kinds hold the time and one key of their own. With the count fixed at two, no
    // entry can match two of the branches below.
    if (entry.size() != 2) return std::nullopt;
    // An extraMove out of range gives nothing here, matches none of the later branches either, and
    // so ends at the last return.
    if (const auto moves = IntIn(entry, "extraMove", 0, ReplayRecord::kMaxExtraMoves)) {
        input.kind = AttemptInput::Kind::ExtraMove;
        input.moves = static_cast<int32_t>(*moves);
        return input;
    }
    if (const auto item = entry.find("freeBoost"); item != entry.end()) {
        const auto type = OneOf(*item, kFreeBoosts);
        if (!type) return std::nullopt;
        input.kind = AttemptInput::Kind::FreeBoost;
        input.item = *type;
        return input;
    }
    // The value must be the boolean true: false or the number 1 fails the entry.
    if (const auto skip = entry.find("skipShowTime"); skip != entry.end() && *skip == true) {
        input.kind = AttemptInput::Kind::SkipShowTime;
        return input;
    }
    return std::nullopt;
}

}  // namespace

// Leaves rules at its default, so the record carries this build's kRulesVersion.
ReplayRecord ReplayRecord::Of(const Attempt& attempt, std::string levelMd5) {
    ReplayRecord replay;
    replay.level = attempt.CurrentLevel;
    replay.levelMd5 = std::move(levelMd5);
    replay.seed = attempt.Seed;
    replay.boosters = attempt.SelectedBoostItems;
    replay.inputs = attempt.Inputs;
    replay.score = attempt.score.Score;
    replay.stars = attempt.score.StarCount;
    return replay;
}

std::string ReplayRecord::Text() const {
    Json out;
    out["rules"] = rules;
    out["level"] = level;
    out["levelMD5"] = levelMd5;
    out["seed"] = seed;
    Json placed = Json::array();
    for (UserItemType booster : boosters) placed.push_back(std::string(NameOf(booster)));
    out["boosters"] = placed;
    Json list = Json::array();
    for (const AttemptInput& input : inputs) list.push_back(InputJson(input));
    out["inputs"] = list;
    out["score"] = score;
    out["stars"] = stars;
    return out.dump();
}

// Writes to why only on failure; on success the caller's string stays as it was.
std::optional<ReplayRecord> ReplayRecord::Read(std::string_view text, std::string& why) {
    if (text.size() > kMaxTextBytes) {
        why = "the replay is too large";
        return std::nullopt;
    }
    // One too deep is refused before the parser can take the stack.
    const Json value = KelMisc::JsonNestingWithin(text) ? Json::parse(text, nullptr, false) : Json();
    // Three failures meet here: a text nested too deep was never parsed and is a null value, a
    // malformed one is discarded, and a valid one may still be an array or a plain value.
    if (value.is_discarded() || !value.is_object()) {
        why = "the replay is not a JSON object";
        return std::nullopt;
    }
    ReplayRecord replay;
    // Any rules number from 1 up passes, equal to kRulesVersion or not; it is kept in the record
    // for the caller to compare.
    const auto rules = IntIn(value, "rules", 1, INT32_MAX);
    const auto level = IntIn(value, "level", 1, Define::EDITOR_LEVEL_MAX);
    const auto score = IntIn(value, "score", 0, INT32_MAX);
    const auto stars = IntIn(value, "stars", 0, 3);
    const auto md5 = value.find("levelMD5");
    const auto seed = value.find("seed");
    // The order of the tests matters: each iterator is compared with end() before it is used, and
    // levelMD5 is known to be a string before it is read as one.
    if (!rules || !level || !score || !stars || md5 == value.end() || !md5->is_string() ||
        !IsMd5(md5->get<std::string>()) || seed == value.end() || !seed->is_number_unsigned()) {
        why = "the replay needs rules, level, levelMD5, seed, score and stars";
        return std::nullopt;
    }
    replay.rules = static_cast<int32_t>(*rules);
    replay.level = static_cast<int32_t>(*level);
    replay.levelMd5 = md5->get<std::string>();
    replay.seed = seed->get<uint64_t>();
    replay.score = static_cast<int32_t>(*score);
    replay.stars = static_cast<int32_t>(*stars);

    // The boosters may be left out, which gives an empty list, whereas the inputs further down are
    // required even when there are none.
    const auto boosters = value.find("boosters");
    if (boosters != value.end()) {
        if (!boosters->is_array() || boosters->size() > std::size(kBoosters)) {
            why = "the replay's boosters are not a short list";
            return std::nullopt;
        }
        for (const auto& name : *boosters) {
            const auto type = OneOf(name, kBoosters);
            if (!type ||
                std::find(replay.boosters.begin(), replay.boosters.end(), *type) != replay.boosters.end()) {
                why = "the replay names a booster twice or one the game does not have";
                return std::nullopt;
            }
            replay.boosters.push_back(*type);
        }
    }
    const auto inputs = value.find("inputs");
    if (inputs == value.end() || !inputs->is_array() || inputs->size() > kMaxInputs) {
        why = "the replay's inputs are missing or too many";
        return std::nullopt;
    }
    // Starting at 0 refuses a negative first time. Times 1.5, 1.5, 2 pass; with 1.5, 1.2 the
    // second input is refused.
    double after = 0;
    for (size_t k = 0; k < inputs->size(); ++k) {
        const auto input = ReadInput((*inputs)[k], after);
        if (!input) {
            why = "input " + std::to_string(k + 1) + " of the replay is not an input";
            return std::nullopt;
        }
        after = input->time;
        replay.inputs.push_back(*input);
    }
    return replay;
}

}  // namespace pomerel
