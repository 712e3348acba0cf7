/*
 * Applies a remote configuration to the manager's fields and writes those fields out as JSON.
 * ApplyRemoteValues parses the document once and then takes key by key: an absent or null key
 * leaves its field alone, and an unusable value costs only its own field. AsInt, AsBool and
 * Structured accept a value as JSON or as text. Lists and maps are built aside and moved into
 * their fields only after the whole value has been gone through, so a failure midway leaves the
 * old one intact.
 */
#include "config/ConfigManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <optional>

#include "device/KelMisc.h"
#include "foundation/Define.h"
#include "foundation/Log.h"

namespace pomerel {

namespace {

using Json = nlohmann::ordered_json;

// A remote value comes as JSON or as the service's text form of it ("30", "true", "[...]").
std::optional<int64_t> AsInt(const Json& v) {
    // Integers are taken directly. A float or a text counts only if it stands for a whole number,
    // as the branches below decide.
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 30.0 counts as 30, while 30.5 does not. The bound keeps the cast inside the 64-bit
        // range, which ends near 9.22e18; beyond it the cast would be undefined. Infinity fails
        // the bound too.
        if (d == std::trunc(d) && std::abs(d) < 9.2e18) return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        int64_t n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The number must fill the whole text: "30s" stops early, and " 30" or "+30" is not
        // accepted by from_chars at all.
        if (ec == std::errc{} && end == s.data() + s.size() && !s.empty()) return n;
    }
    return std::nullopt;
}

// Only these four spellings and the JSON booleans count; 1, "1" and "TRUE" give nothing.
std::optional<bool> AsBool(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "True") return true;
        if (s == "false" || s == "False") return false;
    }
    return std::nullopt;
}

// A structured value: the JSON itself, or a text that holds it.  Nothing for an empty text.
std::optional<Json> Structured(const Json& v) {
    // Any value that is not a text is passed on as it is, even a number, so the callers check the
    // shape themselves.
    if (!v.is_string()) return v;
    const auto& s = v.get_ref<const std::string&>();
    // Empty, too deep and malformed texts all give nothing and look alike to the caller, which is
    // why the code for STAGES tests for the empty text itself.
    if (s.empty() || !KelMisc::JsonNestingWithin(s)) return std::nullopt;
    Json parsed = Json::parse(s, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

void Skipped(std::string_view key, std::string_view why) {
    Log::Error(Log::Text("Remote value ", key, " ", why));
}

// Stores a 64-bit value in a 32-bit field the way the game always has: the low 32 bits.
int32_t Low32(int64_t n) {
    // Going through unsigned keeps the bits without a signed overflow: 4294967297 becomes 1, and
    // 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n)));
}

}  // namespace

// ApplyRemoteValues and DefaultValuesJson spell out the same keys without using this list, so a
// new key has to be added in all three places.
const std::vector<std::string_view>& ConfigManager::Keys() {
    static const std::vector<std::string_view> keys{"ADS_LAUNCH_TIME_LIMIT",
                                                    "ADS_TIME_LIMIT",
                                                    "ADS_PLAY_COUNT_LIMIT",
                                                    "ADS_MAIN_COUNT_LIMIT",
                                                    "ADS_BANNER_ENABLED",
                                                    "ADS_GAME_INTERSTITIAL_ENABLED",
                                                    "ADS_MAIN_INTERSTITIAL_ENABLED",
                                                    "ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED",
                                                    "ADS_FORCE_FIRST_STAGE_ENABLED",
                                                    "TUTORIAL_ADS_FREE_LEVEL",
                                                    "EXTRA_MOVE_REWARD_ENABLED",
                                                    "REVIEW_POPUP_ID",
                                                    "REVIEW_POPUP_LEVEL",
                                                    "SHOP_LIST",
                                                    "ADS_FREE_PROMO_SHOW_RATE",
                                                    "SHOP_SPECIAL_OFFER_RATE",
                                                    "AB_GROUP",
                                                    "STAGE_MOVES",
                                                    "STAGES",
                                                    "STAGE_SCENE_ENABLED",
                                                    "YOUTUBE_URL"};
    return keys;
}

// False means that the document was refused as a whole and no field was touched. True does not
// promise that every value was taken, since unusable ones are skipped along the way.
bool ConfigManager::ApplyRemoteValues(std::string_view text) {
    // The parser copies deep values recursively: a document nested without end would take the
    // stack, so its depth is counted before it is parsed (texts inside it are counted in Structured).
    if (!KelMisc::JsonNestingWithin(text)) {
        Log::Error(Log::Text("Remote configuration nests deeper than ", KelMisc::JsonDepthLimit,
                             " levels; keeping every value"));
        return false;
    }
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Remote configuration is not a JSON object; keeping every value");
        return false;
    }
    // Treats null like an absent key. The pointer leads into doc, so it must not be kept beyond
    // this call.
    const auto find = [&](std::string_view key) -> const Json* {
        auto it = doc.find(std::string(key));
        return it == doc.end() || it->is_null() ? nullptr : &*it;
    };
    // A number too large for 32 bits is not refused but cut by Low32. On a value of the wrong kind
    // the field keeps what it had.
    const auto readInt = [&](std::string_view key, int32_t& field) {
        if (const Json* v = find(key)) {
            if (auto n = AsInt(*v))
                field = Low32(*n);
            else
                Skipped(key, "is not a whole number");
        }
    };
    const auto readBool = [&](std::string_view key, bool& field) {
        if (const Json* v = find(key)) {
            if (auto b = AsBool(*v))
                field = *b;
            else
                Skipped(key, "is not true or false");
        }
    };
    // An empty text is a valid value here and replaces the field, unlike for the lists and maps,
    // where it means nothing was sent.
    const auto readString = [&](std::string_view key, std::string& field) {
        if (const Json* v = find(key)) {
            if (v->is_string())
                field = v->get<std::string>();
            else
                Skipped(key, "is not a text");
        }
    };

    readInt("ADS_LAUNCH_TIME_LIMIT", ADS_LAUNCH_TIME_LIMIT);
    readInt("ADS_TIME_LIMIT", ADS_TIME_LIMIT);
    readInt("ADS_PLAY_COUNT_LIMIT", ADS_PLAY_COUNT_LIMIT);
    readInt("ADS_MAIN_COUNT_LIMIT", ADS_MAIN_COUNT_LIMIT);
    readBool("ADS_BANNER_ENABLED", ADS_BANNER_ENABLED);
    readBool("ADS_GAME_INTERSTITIAL_ENABLED", ADS_GAME_INTERSTITIAL_ENABLED);
    readBool("ADS_MAIN_INTERSTITIAL_ENABLED", ADS_MAIN_INTERSTITIAL_ENABLED);
    readBool("ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED", ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED);
    readBool("ADS_FORCE_FIRST_STAGE_ENABLED", ADS_FORCE_FIRST_STAGE_ENABLED);
    readInt("TUTORIAL_ADS_FREE_LEVEL", TUTORIAL_ADS_FREE_LEVEL);
    readBool("EXTRA_MOVE_REWARD_ENABLED", EXTRA_MOVE_REWARD_ENABLED);
    readInt("REVIEW_POPUP_ID", REVIEW_POPUP_ID);
    readInt("REVIEW_POPUP_LEVEL", REVIEW_POPUP_LEVEL);

    // SHOP_LIST: a non-empty list of texts replaces the order; anything else keeps it.
    if (const Json* v = find("SHOP_LIST")) {
        auto list = Structured(*v);
        bool ok = list && list->is_array() && !list->empty();
        std::vector<std::string> names;
        // The first entry that is not a text clears ok and ends the loop; the names gathered so
        // far are then thrown away with the list.
        for (size_t i = 0; ok && i < list->size(); ++i) {
            ok = (*list)[i].is_string();
            if (ok) names.push_back((*list)[i].get<std::string>());
        }
        if (ok) SHOP_LIST = std::move(names);
    }

    readInt("ADS_FREE_PROMO_SHOW_RATE", ADS_FREE_PROMO_SHOW_RATE);
    readInt("SHOP_SPECIAL_OFFER_RATE", SHOP_SPECIAL_OFFER_RATE);
    readString("AB_GROUP", AB_GROUP);

    // STAGE_MOVES: a non-empty map of level text to whole number replaces the field.
    if (const Json* v = find("STAGE_MOVES")) {
        auto map = Structured(*v);
        bool ok = map && map->is_object() && !map->empty();
        std::map<std::string, int32_t> moves;
        if (ok) {
            for (const auto& [level, value] : map->items()) {
                auto n = AsInt(value);
                // AsInt alone would also take "30" as a text, but inside this map only JSON
                // numbers count. A single value of the wrong kind refuses the whole map, unlike a
                // number out of range.
                if (!n || !value.is_number()) {
                    ok = false;
                    break;
                }
                // A limit no level may have is dropped alone; the level keeps its own moves.
                if (*n < 1 || *n > Define::LEVEL_MOVE_MAX) {
                    Skipped("STAGE_MOVES", Log::Text("of level ", level, " is ", *n, "; a level has 1 to ",
                                                     Define::LEVEL_MOVE_MAX, " moves, so it is ignored"));
                    // ok stays true, so the remaining entries still replace the field, even if
                    // none is left.
                    continue;
                }
                // Nothing is cut here, because the range was tested on the 64-bit value; cut
                // first, 4294967297 would have passed as 1.
                moves[level] = Low32(*n);
            }
        }
        // An empty map is the server's "no changes" and keeps the field without a word.
        if (ok)
            STAGE_MOVES = std::move(moves);
        else if (map && !(map->is_object() && map->empty()))
            Skipped("STAGE_MOVES", "is not a map of level numbers to moves; keeping the old one");
    }

    // STAGES: a non-empty map of level text to level object replaces the field.  Each level is
    // kept as its compact text and read when it is played.
    const Json* stages = find("STAGES");
    // An absent key, a null and an empty text all end here. STAGES keeps its levels, and the keys
    // after it are still read.
    if (!stages || (stages->is_string() && stages->get_ref<const std::string&>().empty())) {
        Log::Error("Stages is null");
    } else {
        auto map = Structured(*stages);
        bool ok = map && map->is_object() && !map->empty();
        std::map<std::string, std::string> levels;
        if (ok) {
            for (const auto& [level, value] : map->items()) {
                if (value.is_null()) continue;  // a level that is none is skipped
                if (!value.is_object()) {
                    ok = false;
                    break;
                }
                // The indent of -1 writes the level on one line. With the default handler dump
                // throws on bytes that are not valid UTF-8; this one puts a replacement character
                // in their place.
                levels[level] = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            }
        }
        // Only an empty map passes without a word. A text that cannot be parsed is logged here,
        // whereas STAGE_MOVES ignores one silently.
        if (ok)
            STAGES = std::move(levels);
        else if (!(map && map->is_object() && map->empty()))
            Skipped("STAGES", "is not a map of level numbers to levels; keeping the old one");
    }

    readBool("STAGE_SCENE_ENABLED", STAGE_SCENE_ENABLED);
    readString("YOUTUBE_URL", YOUTUBE_URL);
    Log::Error("ConfigManager Loaded");
    return true;
}

// Writes what the fields hold at the time of the call, so it gives the defaults only while no
// remote values have been applied.
std::string ConfigManager::DefaultValuesJson() const {
    Json out = Json::object();
    out["ADS_LAUNCH_TIME_LIMIT"] = ADS_LAUNCH_TIME_LIMIT;
    out["ADS_TIME_LIMIT"] = ADS_TIME_LIMIT;
    out["ADS_PLAY_COUNT_LIMIT"] = ADS_PLAY_COUNT_LIMIT;
    out["ADS_MAIN_COUNT_LIMIT"] = ADS_MAIN_COUNT_LIMIT;
    out["ADS_BANNER_ENABLED"] = ADS_BANNER_ENABLED;
    out["ADS_GAME_INTERSTITIAL_ENABLED"] = ADS_GAME_INTERSTITIAL_ENABLED;
    out["ADS_MAIN_INTERSTITIAL_ENABLED"] = ADS_MAIN_INTERSTITIAL_ENABLED;
    out["ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED"] = ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED;
    out["ADS_FORCE_FIRST_STAGE_ENABLED"] = ADS_FORCE_FIRST_STAGE_ENABLED;
    out["TUTORIAL_ADS_FREE_LEVEL"] = TUTORIAL_ADS_FREE_LEVEL;
    out["EXTRA_MOVE_REWARD_ENABLED"] = EXTRA_MOVE_REWARD_ENABLED;
    out["REVIEW_POPUP_ID"] = REVIEW_POPUP_ID;
    out["REVIEW_POPUP_LEVEL"] = REVIEW_POPUP_LEVEL;
    // The list and the two maps go out as empty texts, not with their content. Structured reads an
    // empty text as nothing, so feeding this document back to ApplyRemoteValues leaves those three
    // fields unchanged.
    out["SHOP_LIST"] = "";
    out["ADS_FREE_PROMO_SHOW_RATE"] = ADS_FREE_PROMO_SHOW_RATE;
    out["SHOP_SPECIAL_OFFER_RATE"] = SHOP_SPECIAL_OFFER_RATE;
    out["AB_GROUP"] = AB_GROUP;
    out["STAGE_MOVES"] = "";
    out["STAGES"] = "";
    out["STAGE_SCENE_ENABLED"] = STAGE_SCENE_ENABLED;
    out["YOUTUBE_URL"] = YOUTUBE_URL;
    return out.dump();
}

}  // namespace pomerel
