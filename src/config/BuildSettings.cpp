/*
 * Fills the settings from a JSON object and reports what is wrong with it in the log. Load reads
 * the file and hands its text to LoadText, which clears the old values, copies the known keys,
 * names the faulty ones and finally normalises serverUrl. The TextKeys table drives clearing,
 * reading and the check for unknown keys alike, while the achievement ids go through
 * AchievementKey beside it.
 */
#include "config/BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Log.h"

namespace pomerel {

namespace {

using Field = std::string BuildSettings::*;

// The file's keys and the fields they fill.  The game-service ids keep the names the game services
// know them by; the achievement ids are added from their own table below.
const std::vector<std::pair<std::string_view, Field>>& TextKeys() {
    // A new text setting needs an entry here; without one it is neither read nor cleared, and its
    // key is logged as unknown. The table is built on the first call and shared after that.
    static const std::vector<std::pair<std::string_view, Field>> keys = {
        {"serverUrl", &BuildSettings::serverUrl},
        {"bundleId", &BuildSettings::bundleId},
        {"appVersion", &BuildSettings::appVersion},
        {"supportEmail", &BuildSettings::supportEmail},
        {"storeReviewUrl", &BuildSettings::storeReviewUrl},
        {"storePageUrl", &BuildSettings::storePageUrl},
        {"shortStoreUrl", &BuildSettings::shortStoreUrl},
        {"youtubeUrl", &BuildSettings::youtubeUrl},
        {"socialPageUrl", &BuildSettings::socialPageUrl},
        {"socialLoginBundleId", &BuildSettings::socialLoginBundleId},
        {"appStoreId", &BuildSettings::appStoreId},
        {"pushApplicationId", &BuildSettings::pushApplicationId},
        {"pushSenderId", &BuildSettings::pushSenderId},
        {"adApplicationId", &BuildSettings::adApplicationId},
        {"adBannerId", &BuildSettings::adBannerId},
        {"adRewardedVideoId", &BuildSettings::adRewardedVideoId},
        {"adInterstitialMainId", &BuildSettings::adInterstitialMainId},
        {"adInterstitialGameId", &BuildSettings::adInterstitialGameId},
        {"adInterstitialBackId", &BuildSettings::adInterstitialBackId},
        {"adNativeId", &BuildSettings::adNativeId},
        {"adTestDeviceIds", &BuildSettings::adTestDeviceIds},
        {"LEADER_BOARD_LEVEL", &BuildSettings::LEADER_BOARD_LEVEL},
    };
    return keys;
}

// The index counts from zero: 0 gives ACHIEVEMENT_LEVEL_100 and 19 gives ACHIEVEMENT_LEVEL_2000.
std::string AchievementKey(int index) {
    return "ACHIEVEMENT_LEVEL_" + std::to_string((index + 1) * 100);
}

void AddName(std::string& list, std::string_view name) {
    if (!list.empty()) list += ", ";
    list += name;
}

}  // namespace

void BuildSettings::Clear() {
    for (const auto& [key, field] : TextKeys()) (this->*field).clear();
    for (auto& id : achievementLevel) id.clear();
}

bool BuildSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // LoadText is not reached on this path, so values from an earlier load have to be dropped
        // here.
        Clear();
        std::error_code ec;
        // The error_code overload keeps a failing file check from throwing while the message is
        // being put together.
        const char* why = std::filesystem::exists(file, ec) ? "cannot be read" : "is missing";
        Log::Error(Log::Text("Build settings: ", file.string(), " ", why,
                             "; the game plays offline without service identifiers"));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

// Returns false only when the document is not a JSON object. A missing key or a value that is no
// string leaves just its own field empty, and the rest still load.
bool BuildSettings::LoadText(std::string_view json, std::string_view origin) {
    Clear();
    // With exceptions turned off, a syntax error yields a discarded value, which is no object
    // either; the one test below catches both cases and is_discarded only picks the wording.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) {
        Log::Error(Log::Text("Build settings: ", origin,
                             document.is_discarded() ? " is not valid JSON" : " is not a JSON object",
                             "; the game plays offline without service identifiers"));
        return false;
    }
    std::string missing, wrongType;
    // Collects the names instead of logging at once, so each kind of fault gives one message
    // however many keys it touches.
    auto read = [&](const std::string& key, std::string& field) {
        const auto it = document.find(key);
        if (it == document.end()) {
            AddName(missing, key);
        } else if (!it->is_string()) {
            AddName(wrongType, key);
        } else {
            field = it->get<std::string>();
        }
    };
    for (const auto& [key, field] : TextKeys()) read(std::string(key), this->*field);
    for (int i = 0; i < kAchievementCount; ++i) read(AchievementKey(i), achievementLevel[i]);

    // Looks from the document's side, so a misspelt key appears here as unknown while the right
    // name is listed as missing.
    std::string unknown;
    for (const auto& [key, value] : document.items()) {
        if (key.starts_with("_")) continue;  // notes for whoever edits the file
        bool known = false;
        for (const auto& entry : TextKeys()) known = known || entry.first == key;
        for (int i = 0; i < kAchievementCount; ++i) known = known || AchievementKey(i) == key;
        if (!known) AddName(unknown, key);
    }
    if (!wrongType.empty())
        Log::Error(Log::Text("Build settings: ", origin, ": not a text, left empty: ", wrongType));
    if (!missing.empty())
        Log::Error(Log::Text("Build settings: ", origin, ": missing, left empty: ", missing));
    if (!unknown.empty())
        Log::Error(Log::Text("Build settings: ", origin, ": unknown keys ignored: ", unknown));

    // An empty address means offline play and is no error, so it skips the check. A refused one
    // becomes empty, with the same effect.
    if (!serverUrl.empty()) {
        std::string error;
        serverUrl = NormalisedServerUrl(serverUrl, &error);
        if (serverUrl.empty())
            Log::Error(
                Log::Text("Build settings: ", origin, ": serverUrl ", error, "; the game plays offline"));
    }
    return true;
}

// Level 300 gives index 2; 250 and 2100 give the empty string. That string is static because the
// caller receives a reference, which must outlive the call.
const std::string& BuildSettings::AchievementLevel(int level) const {
    static const std::string none;
    if (level < 100 || level > kAchievementCount * 100 || level % 100 != 0) return none;
    return achievementLevel[static_cast<size_t>(level / 100 - 1)];
}

// The scheme test is case-sensitive, so only lower-case prefixes pass. On success error is
// emptied, and it may be null if the caller needs no reason.
std::string BuildSettings::NormalisedServerUrl(std::string_view url, std::string* error) {
    auto fail = [&](const char* why) {
        if (error != nullptr) *error = why;
        return std::string();
    };
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return fail("must start with http:// or https://");
    }
    for (const char c : url) {
        // Without the cast, bytes above 0x7f would be negative where char is signed, and would be
        // refused as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return fail("may not hold spaces or control characters");
        // The endpoints are appended to the address, so a query or a fragment would swallow them.
        if (c == '?' || c == '#') return fail("may not hold a query or a fragment");
    }
    // Checked before the slashes are trimmed: a first character that is no slash stops the
    // trimming at the host, so it cannot eat into the scheme. A host followed by two slashes loses
    // both.
    if (rest.empty() || rest.front() == '/') return fail("has no host");
    while (url.ends_with('/')) url.remove_suffix(1);
    if (error != nullptr) error->clear();
    return std::string(url);
}

}  // namespace pomerel
