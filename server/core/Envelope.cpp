/*
 * Turns the form's params text into a request object and wraps answers as JSON text. Decode goes
 * from Base64 to JSON to an object check and stops at the first step that fails, with a message
 * naming it.
 */
#include "core/Envelope.h"

#include "core/JsonLimits.h"
#include "device/KelMisc.h"

namespace pomerel::server {

std::variant<nlohmann::json, Failure> Envelope::Decode(const std::optional<std::string>& params) {
    if (!params) return Failure{Status::BadEnvelope, "params is missing"};
    const auto text = KelMisc::DecodeBase64(*params);
    if (!text) return Failure{Status::BadEnvelope, "params is not Base64"};
    // Nesting is measured on the raw text, before the parser builds a value from it.
    if (!JsonLimits::NestingWithin(*text)) return Failure{Status::BadEnvelope, "params is nested too deeply"};
    auto value = JsonLimits::Parse(*text);
    if (!value) return Failure{Status::BadEnvelope, "params is not JSON"};
    if (!value->is_object()) return Failure{Status::BadEnvelope, "params is not a JSON object"};
    return std::move(*value);
}

std::string Envelope::Success(const nlohmann::ordered_json& payload) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    answer["result_packet"] = {{"status", 0}};
    // A payload member named "result_packet" would overwrite the status set above, so payloads
    // must not use that key.
    for (const auto& [key, value] : payload.items()) answer[key] = value;
    // Texts from storage are valid UTF-8; replacing keeps a stray byte from failing the whole answer.
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Envelope::Refusal(const Failure& failure) {
    nlohmann::ordered_json answer;
    answer["result_packet"] = {{"status", static_cast<int>(failure.status)}, {"message", failure.message}};
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace pomerel::server
