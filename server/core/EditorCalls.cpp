/*
 * Serves stored levels to administrators and takes new ones from them. Each call reads its own
 * fields, then passes through Administrator before it touches a level in storage. A save goes
 * through Base64, JSON, ListEntry and the optional level check in that order, and the first
 * refusal ends it with nothing written. What is saved is the level text as sent, together with the
 * short list entry derived from it.
 */
#include "core/EditorCalls.h"

#include "core/Envelope.h"
#include "core/FieldReader.h"
#include "core/JsonLimits.h"
#include "device/KelMisc.h"

namespace pomerel::server {

namespace {
using Need = FieldReader::Need;
}

std::variant<int64_t, Failure> EditorCalls::Administrator(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string token = fields.Text("sessionToken", Need::Required, 2048);
    // The value is not used, but reading it still refuses a request whose appVersion is not a
    // string.
    fields.Text("appVersion", Need::Optional);
    if (fields.Failed()) return *fields.Failed();
    const auto userId = credentials_.CheckSession(token);
    // A bad token and a vanished account get the same answer, so the reply does not tell them
    // apart.
    if (!userId) return Failure{Status::NotSignedIn, "session is invalid or expired"};
    const auto account = storage_.FindAccount(*userId);
    if (!account) return Failure{Status::NotSignedIn, "session is invalid or expired"};
    if (!account->isAdmin) return Failure{Status::NotAllowed, "administrators only"};
    return *userId;
}

std::optional<nlohmann::ordered_json> EditorCalls::ListEntry(const nlohmann::ordered_json& level,
                                                             std::string& why) {
    if (!level.is_object()) {
        why = "the level must be a JSON object";
        return std::nullopt;
    }
    const auto id = level.find("id");
    // The type test comes before get, which would throw on a string. A number such as 5.0 is
    // refused too, being a float in JSON. The 2001 in the message is written out and has to follow
    // kMaxLevel.
    if (id == level.end() || !id->is_number_integer() || id->get<int64_t>() < 1 ||
        id->get<int64_t>() > kMaxLevel) {
        why = "the level's 'id' must be a level number from 1 to 2001";
        return std::nullopt;
    }
    nlohmann::ordered_json entry;
    entry["id"] = id->get<int64_t>();
    if (const auto hard = level.find("isHard"); hard != level.end()) {
        if (!hard->is_boolean()) {
            why = "the level's 'isHard' must be true or false";
            return std::nullopt;
        }
        // False is left out, so an absent isHard means not hard: {"id":7,"isHard":false} becomes
        // {"id":7,"missions":{}}.
        if (hard->get<bool>()) entry["isHard"] = true;
    }
    const auto missions = level.find("missions");
    if (missions != level.end() && !missions->is_object()) {
        why = "the level's 'missions' must be an object";
        return std::nullopt;
    }
    entry["missions"] = missions != level.end() ? *missions : nlohmann::ordered_json::object();
    return entry;
}

Outcome EditorCalls::LoadLevelList(const nlohmann::json& request) {
    const auto admin = Administrator(request);
    if (const auto* failure = std::get_if<Failure>(&admin)) return *failure;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& text : storage_.LoadLevelList()) {
        // A stored entry that does not parse is skipped, so one bad row does not cost the editor
        // the whole list.
        if (auto entry = JsonLimits::ParseOrdered(text)) list.push_back(std::move(*entry));
    }
    return Envelope::Success({{"level_data", std::move(list)}});
}

Outcome EditorCalls::LoadStage(const nlohmann::json& request) {
    FieldReader fields(request);
    const int64_t level = fields.Int("level", Need::Required, 1, kMaxLevel);
    if (fields.Failed()) return *fields.Failed();
    const auto admin = Administrator(request);
    if (const auto* failure = std::get_if<Failure>(&admin)) return *failure;
    const auto text = storage_.LoadLevel(static_cast<int>(level));
    if (!text) return Failure{Status::NotFound, "level " + std::to_string(level) + " is not on the server"};
    auto value = JsonLimits::ParseOrdered(*text);
    // The text came from storage, not from the caller, so this is answered as a server failure and
    // not as a bad field.
    if (!value) return Failure{Status::ServerFailed, "the server could not complete the request"};
    return Envelope::Success({{"level_data", std::move(*value)}});
}

Outcome EditorCalls::SaveStage(const nlohmann::json& request) {
    FieldReader fields(request);
    // The limit counts Base64 characters: 786432 of them carry at most 589824 bytes of level text.
    const std::string encoded = fields.Text("levelData", Need::Required, 768 * 1024);
    if (fields.Failed()) return *fields.Failed();
    const auto admin = Administrator(request);
    if (const auto* failure = std::get_if<Failure>(&admin)) return *failure;

    const auto text = KelMisc::DecodeBase64(encoded);
    if (!text) return Failure{Status::BadField, "field 'levelData' is not Base64"};
    const auto level = JsonLimits::ParseOrdered(*text);
    if (!level) return Failure{Status::BadField, "field 'levelData' is not JSON"};
    std::string why;
    const auto entry = ListEntry(*level, why);
    if (!entry) return Failure{Status::BadField, "the level was not saved: " + why};
    // An empty check_ skips this step; ListEntry's rules then are the only ones on the level's
    // content.
    if (check_) {
        if (const auto problem = check_(*text))
            return Failure{Status::BadField, "the level was not saved: " + *problem};
    }
    // ListEntry has held the id to 1 to kMaxLevel, so the cast to int loses nothing, and the
    // administrator's id goes along with the save.
    storage_.SaveLevel(static_cast<int>((*entry)["id"].get<int64_t>()), *text, entry->dump(),
                       std::get<int64_t>(admin));
    return Envelope::Success();
}

}  // namespace pomerel::server
