/*
 * Checks a batch of analytics records and stores it in one transaction run through queue_. Events
 * reads the fields of the batch itself, then has ReadEvent check and fill the records one by one.
 * The queue is reached only after the last record has passed, so a single bad record refuses the
 * whole batch and nothing of it is stored.
 */
#include "core/AnalyticsCalls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "core/Envelope.h"
#include "core/FieldReader.h"

namespace pomerel::server {

namespace {

using Need = FieldReader::Need;

constexpr std::array<std::string_view, 6> kKinds = {"event",       "property", "screen",
                                                    "transaction", "category", "attribution"};

// The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative and
// count as control characters. An empty text passes, so callers test for that themselves.
bool Printable(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The level a record is about: its "level" parameter, else a "level_name" holding a level number.
int64_t LevelOf(const nlohmann::json& params) {
    int64_t level = 0;
    // An integer "level" settles the matter even when out of range: 5000 gives 0 without a look at
    // "level_name". A "level" of another type, such as the text "12", is passed over.
    if (const auto it = params.find("level"); it != params.end() && it->is_number_integer()) {
        level = it->get<int64_t>();
    } else if (const auto name = params.find("level_name"); name != params.end() && name->is_string()) {
        const std::string& text = name->get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
        // The whole text must be the number, so "12" gives 12, but "12a", which parses as 12 up to
        // the a, is set back to 0.
        if (error != std::errc() || end != text.data() + text.size()) level = 0;
    }
    // 0 stands for no level; a record without a usable one is still accepted.
    return level >= 1 && level <= 2001 ? level : 0;
}

// Checks one record's parameters: a flat object of at most kMaxParams texts, integers, finite
// numbers or flags.  Empty when they are good, else why not.
std::string ParamsProblem(const nlohmann::json& params) {
    if (!params.is_object()) return "field 'params' must be an object";
    if (params.size() > AnalyticsCalls::kMaxParams) return "field 'params' has more than 25 members";
    for (const auto& [key, value] : params.items()) {
        // Sizes are counted in bytes, so a letter outside ASCII uses up more than one of the 40.
        if (key.empty() || key.size() > AnalyticsCalls::kMaxKey || !Printable(key))
            return "a parameter name must be 1-40 printable characters";
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > AnalyticsCalls::kMaxValue) return "parameter '" + key + "' is too long";
        } else if (value.is_number_float()) {
            if (!std::isfinite(value.get<double>())) return "parameter '" + key + "' must be a finite number";
        } else if (!value.is_number() && !value.is_boolean()) {
            // Reached by null, lists and nested objects, which keeps the parameters flat.
            return "parameter '" + key + "' must be a text, a number or true/false";
        }
    }
    return {};
}

// Fills e as it goes, so after a failure e is partly set and must not be used; Events returns at
// once in that case.
std::optional<Failure> ReadEvent(const nlohmann::json& object, AnalyticsEvent& e) {
    if (!object.is_object()) return Failure{Status::BadField, "an event must be a JSON object"};
    FieldReader fields(object);
    e.seq = fields.Int("seq", Need::Required, 1, INT64_MAX);
    e.kind = fields.Text("kind", Need::Required, 16);
    e.name = fields.Text("name", Need::Required, 64);
    e.time = fields.Text("time", Need::Optional, 32);
    if (fields.Failed()) return fields.Failed();
    if (std::find(kKinds.begin(), kKinds.end(), e.kind) == kKinds.end())
        return Failure{Status::BadField, "field 'kind' is not a kind of record"};
    if (e.name.empty() || !Printable(e.name) || !Printable(e.time))
        return Failure{Status::BadField, "field 'name' must be 1-64 printable characters"};
    // Static, so params can refer to it or to the request's own object without a copy. Missing and
    // null parameters both count as an empty object.
    static const nlohmann::json kNone = nlohmann::json::object();
    const auto it = object.find("params");
    const nlohmann::json& params = it == object.end() || it->is_null() ? kNone : *it;
    if (std::string problem = ParamsProblem(params); !problem.empty())
        return Failure{Status::BadField, problem};
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw.
    e.params = params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    e.level = LevelOf(params);
    if (const auto item = params.find("virtual_currency_name"); item != params.end() && item->is_string())
        e.item = item->get<std::string>();
    // Clamped to the 32-bit range: 3000000000 is kept as 2147483647. A fraction or a text leaves
    // e.value at its default, though it stays in e.params.
    if (const auto value = params.find("value"); value != params.end() && value->is_number_integer())
        e.value = std::clamp<int64_t>(value->get<int64_t>(), INT32_MIN, INT32_MAX);
    return std::nullopt;
}

}  // namespace

Outcome AnalyticsCalls::Events(const nlohmann::json& request) {
    FieldReader fields(request);
    AnalyticsBatch batch;
    batch.installId = fields.Id("installID", Need::Required);
    batch.bundleId = fields.Text("bundleID", Need::Optional, 256);
    batch.appVersion = fields.Text("appVersion", Need::Optional, 64);
    // Read only for the check: a malformed deviceID refuses the batch, but a good one is not kept.
    fields.Text("deviceID", Need::Optional, 256);
    if (fields.Failed()) return *fields.Failed();
    const auto list = request.find("events");
    if (list == request.end() || !list->is_array() || list->empty() || list->size() > kMaxEvents)
        return Failure{Status::BadField, "field 'events' must be a list of 1 to 200 records"};
    // Sized once up front, so each record is filled in place.
    batch.events.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        if (auto failure = ReadEvent((*list)[i], batch.events[i])) {
            // Counted from 1, so a fault in the first record reads "event 1: ...".
            failure->message = "event " + std::to_string(i + 1) + ": " + failure->message;
            return *failure;
        }
    }
    return queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        // The answer reports the count that storage returns, not the size of the list sent.
        const int64_t stored = transaction.AddAnalyticsEvents(batch);
        return Envelope::Success({{"stored", stored}});
    });
}

}  // namespace pomerel::server
