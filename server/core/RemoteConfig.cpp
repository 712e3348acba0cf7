/*
 * Keeps a checked JSON document in memory and refreshes it from a file on demand. Serve and Levels
 * take the lock, call ReloadIfChanged and then work on document_, so there is no watcher thread
 * and an edit takes effect at the next request. Problem decides whether new text may replace the
 * document; document_ and etag_ change together.
 */
#include "core/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "core/JsonLimits.h"
#include "device/KelMisc.h"
#include "foundation/Log.h"

namespace pomerel::server {

namespace {

enum class Kind { Int, Bool, Text, TextList, MoveMap, LevelMap };

struct Key {
    const char* name;
    Kind kind;
};

// The keys whose types are checked. A key that is not listed is let through whatever it holds, so
// a new setting needs a row here to be checked and a line in DefaultDocument to have a default.
const Key kKeys[] = {
    {"ADS_LAUNCH_TIME_LIMIT", Kind::Int},
    {"ADS_TIME_LIMIT", Kind::Int},
    {"ADS_PLAY_COUNT_LIMIT", Kind::Int},
    {"ADS_MAIN_COUNT_LIMIT", Kind::Int},
    {"ADS_BANNER_ENABLED", Kind::Bool},
    {"ADS_GAME_INTERSTITIAL_ENABLED", Kind::Bool},
    {"ADS_MAIN_INTERSTITIAL_ENABLED", Kind::Bool},
    {"ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED", Kind::Bool},
    {"ADS_FORCE_FIRST_STAGE_ENABLED", Kind::Bool},
    {"TUTORIAL_ADS_FREE_LEVEL", Kind::Int},
    {"EXTRA_MOVE_REWARD_ENABLED", Kind::Bool},
    {"REVIEW_POPUP_ID", Kind::Int},
    {"REVIEW_POPUP_LEVEL", Kind::Int},
    {"SHOP_LIST", Kind::TextList},
    {"ADS_FREE_PROMO_SHOW_RATE", Kind::Int},
    {"SHOP_SPECIAL_OFFER_RATE", Kind::Int},
    {"AB_GROUP", Kind::Text},
    {"STAGE_MOVES", Kind::MoveMap},
    {"STAGES", Kind::LevelMap},
    {"STAGE_SCENE_ENABLED", Kind::Bool},
    {"YOUTUBE_URL", Kind::Text},
};

// Checks the outer type and, for lists and maps, the type of the entries, but not their ranges or
// the map's key names. Empty lists and maps fit; 5.0 is no Int, and null fits no kind.
bool Fits(const nlohmann::json& value, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return value.is_number_integer();
        case Kind::Bool:
            return value.is_boolean();
        case Kind::Text:
            return value.is_string();
        case Kind::TextList:
            if (!value.is_array()) return false;
            for (const auto& entry : value) {
                if (!entry.is_string()) return false;
            }
            return true;
        case Kind::MoveMap:
            if (!value.is_object()) return false;
            for (const auto& [key, entry] : value.items()) {
                if (!entry.is_number_integer()) return false;
            }
            return true;
        case Kind::LevelMap:
            if (!value.is_object()) return false;
            for (const auto& [key, entry] : value.items()) {
                if (!entry.is_object()) return false;
            }
            return true;
    }
    return false;
}

}  // namespace

std::string RemoteConfig::DefaultDocument() {
    nlohmann::ordered_json document;
    document["ADS_LAUNCH_TIME_LIMIT"] = 0;
    document["ADS_TIME_LIMIT"] = 0;
    document["ADS_PLAY_COUNT_LIMIT"] = 2;
    document["ADS_MAIN_COUNT_LIMIT"] = 1;
    document["ADS_BANNER_ENABLED"] = true;
    document["ADS_GAME_INTERSTITIAL_ENABLED"] = true;
    document["ADS_MAIN_INTERSTITIAL_ENABLED"] = true;
    document["ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED"] = true;
    document["ADS_FORCE_FIRST_STAGE_ENABLED"] = false;
    document["TUTORIAL_ADS_FREE_LEVEL"] = 7;
    document["EXTRA_MOVE_REWARD_ENABLED"] = false;
    document["REVIEW_POPUP_ID"] = 1;
    document["REVIEW_POPUP_LEVEL"] = 20;
    document["SHOP_LIST"] = nlohmann::ordered_json::array();
    document["ADS_FREE_PROMO_SHOW_RATE"] = 5;
    document["SHOP_SPECIAL_OFFER_RATE"] = 30;
    document["AB_GROUP"] = "Default";
    document["STAGE_MOVES"] = nlohmann::ordered_json::object();
    document["STAGES"] = nlohmann::ordered_json::object();
    document["STAGE_SCENE_ENABLED"] = true;
    // The indented form is meant for the file that is edited by hand; the document in service is
    // compacted.
    return document.dump(2) + "\n";
}

std::optional<std::string> RemoteConfig::Problem(const std::string& text) {
    const auto value = JsonLimits::Parse(text);
    if (!value) return "it is not JSON (or is nested too deeply)";
    if (!value->is_object()) return "it is not a JSON object";
    for (const Key& key : kKeys) {
        const auto it = value->find(key.name);
        // A missing key is no problem, so a file may hold just some of the settings. The defaults
        // are not merged in for the others.
        if (it != value->end() && !Fits(*it, key.kind))
            return std::string("the value of ") + key.name + " has the wrong type";
    }
    return std::nullopt;
}

RemoteConfig::RemoteConfig(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    // The stream closes at the end of this block, so the defaults are on disk before
    // ReloadIfChanged reads the file back.
    if (!std::filesystem::exists(file_, error)) {
        std::ofstream out(file_);
        out << DefaultDocument();
    }
    // The defaults go into service first, so there is a valid document and tag even when the file
    // cannot be read or is refused.
    document_ = nlohmann::ordered_json::parse(DefaultDocument()).dump();
    etag_ = "\"" + KelMisc::Md5Sum(document_) + "\"";
    ReloadIfChanged();
}

// The caller must hold lock_, as Serve and Levels do; the constructor needs no lock because nobody
// else has the object yet.
void RemoteConfig::ReloadIfChanged() {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file_, error);
    // A file that is gone or cannot be examined leaves the current document in service.
    if (error) return;
    const auto size = std::filesystem::file_size(file_, error);
    if (error || (seen_ && time == seenTime_ && size == seenSize_)) return;
    // The time and size are noted before the text is judged, so a bad file is logged once and not
    // again at each request until it changes.
    seen_ = true;
    seenTime_ = time;
    seenSize_ = size;
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    if (const auto problem = Problem(text.str())) {
        Log::Error(Log::Text("Remote configuration ", file_.string(), " refused: ", *problem));
        return;
    }
    // Problem parsed into the key-sorting type, so the text is parsed again here to keep the
    // operator's order. This parse may throw, but the text has already passed Problem.
    document_ = nlohmann::ordered_json::parse(text.str()).dump();
    // The quotes belong to the ETag syntax. The sum is taken over the compact text, so an edit
    // that changes nothing but spacing between tokens keeps the same tag.
    etag_ = "\"" + KelMisc::Md5Sum(document_) + "\"";
}

// Parses the document anew at each call and returns copies, which the caller can use after the
// lock is released. A document with "STAGE_MOVES": {"12": 20} gives moves["12"] = 20, and a
// missing section leaves its map empty.
RemoteConfig::LevelChanges RemoteConfig::Levels() {
    std::lock_guard guard(lock_);
    ReloadIfChanged();
    LevelChanges changes;
    // The document in service was checked when it was read: STAGES holds objects, STAGE_MOVES integers.
    const auto document = nlohmann::ordered_json::parse(document_, nullptr, false);
    if (const auto stages = document.find("STAGES"); stages != document.end() && stages->is_object()) {
        for (const auto& [level, value] : stages->items()) {
            if (value.is_object())
                changes.stages[level] =
                    value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
    }
    if (const auto moves = document.find("STAGE_MOVES"); moves != document.end() && moves->is_object()) {
        for (const auto& [level, value] : moves->items()) {
            if (value.is_number_integer()) changes.moves[level] = value.get<int64_t>();
        }
    }
    return changes;
}

Reply RemoteConfig::Serve() {
    // The lock is held until the reply is built, so its body and its tag come from the same
    // document.
    std::lock_guard guard(lock_);
    ReloadIfChanged();
    Reply reply{200, document_};
    reply.headers.emplace_back("ETag", etag_);
    return reply;
}

}  // namespace pomerel::server
