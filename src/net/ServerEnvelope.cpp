/*
 * Packs a call's fields into the form and unpacks an answer's text, turning unusable input into an
 * empty or not-ok result. Form encodes what Compact prints. On the way back ParseLenient checks
 * the nesting before it parses, Read builds on it to judge the envelope, and MemberText asks Read
 * before it touches the text itself. Nothing is kept between calls.
 */
#include "net/ServerEnvelope.h"

#include "device/KelMisc.h"

namespace pomerel {

std::string ServerEnvelope::Compact(const Params& params) {
    return params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

WWWForm ServerEnvelope::Form(const Params& params) {
    WWWForm form;
    form.AddField("params", KelMisc::EncodeBase64(Compact(params)));
    return form;
}

bool ServerEnvelope::DepthWithin(std::string_view text, int maxDepth) {
    return KelMisc::JsonNestingWithin(text, maxDepth);
}

std::optional<nlohmann::json> ServerEnvelope::ParseLenient(std::string_view text, int maxDepth) {
    if (!DepthWithin(text, maxDepth)) return std::nullopt;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::optional<std::string> ServerEnvelope::MemberText(const std::optional<std::string>& text, const char* name) {
    if (!Read(text).ok) return std::nullopt;
    // Read's JSON type sorts members by name, so the text is parsed again into the type that keeps
    // their order. Read has already refused text nested too deep.
    const auto ordered = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (ordered.is_discarded() || !ordered.is_object()) return std::nullopt;
    const auto member = ordered.find(name);
    if (member == ordered.end() || member->is_null()) return std::nullopt;
    return member->dump();
}

ServerEnvelope::Answer ServerEnvelope::Read(const std::optional<std::string>& text) {
    Answer answer;
    if (!text || text->empty()) return answer;
    auto parsed = ParseLenient(*text);
    if (!parsed || !parsed->is_object()) return answer;
    answer.body = std::move(*parsed);
    const auto packet = answer.body.find("result_packet");
    if (packet == answer.body.end() || !packet->is_object()) return answer;
    const auto status = packet->find("status");
    if (status == packet->end() || !status->is_number()) return answer;
    answer.status =
        status->is_number_integer() ? status->get<int>() : static_cast<int>(status->get<double>());
    const auto message = packet->find("message");
    if (message != packet->end() && message->is_string()) answer.message = message->get<std::string>();
    // The cast cuts fractions off, so a status of 0.5 is stored as 0; the second test looks at the
    // uncut number and keeps `ok` false.
    answer.ok = answer.status == 0 && !(status->is_number_float() && status->get<double>() != 0.0);
    return answer;
}

}  // namespace pomerel
