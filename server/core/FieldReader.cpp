/*
 * Reads typed fields out of a request object and remembers the first thing wrong with them. After
 * a failure the later reads return their fallback or an empty text, so a caller can read several
 * fields in a row and ask Failed once, before using any of them.
 */
#include "core/FieldReader.h"

namespace pomerel::server {

namespace {

std::string Quoted(const char* key) {
    return std::string("field '") + key + "'";
}

}  // namespace

void FieldReader::Refuse(std::string message) {
    // Later failures are dropped, so the answer names the first bad field in reading order.
    if (!failure_) failure_ = Failure{Status::BadField, std::move(message)};
}

const nlohmann::json* FieldReader::Find(const char* key, Need need) {
    if (failure_) return nullptr;
    const auto it = object_.find(key);
    // Null counts as missing here, which suits texts; Int deals with null before it calls this.
    if (it == object_.end() || it->is_null()) {
        if (need == Need::Required) Refuse(Quoted(key) + " is missing");
        return nullptr;
    }
    return &*it;
}

int64_t FieldReader::Int(const char* key, Need need, int64_t min, int64_t max, int64_t fallback) {
    // A count that is sent must be a count: null is not taken as 0 (nor as missing), or a broken
    // client's sync would go through with part of its diffs silently dropped.
    const auto present = object_.find(key);
    if (!failure_ && present != object_.end() && present->is_null()) {
        Refuse(Quoted(key) + " must be an integer");
        return fallback;
    }
    const nlohmann::json* value = Find(key, need);
    if (!value) return fallback;
    if (!value->is_number_integer()) {
        Refuse(Quoted(key) + " must be an integer");
        return fallback;
    }
    // The parser keeps non-negative integers as unsigned, so 9223372036854775808 would turn
    // negative in get<int64_t> and then be judged as the wrong number.
    if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        Refuse(Quoted(key) + " is out of range");
        return fallback;
    }
    const int64_t number = value->get<int64_t>();
    if (number < min || number > max) {
        Refuse(Quoted(key) + " must be between " + std::to_string(min) + " and " + std::to_string(max));
        return fallback;
    }
    return number;
}

std::string FieldReader::Text(const char* key, Need need, size_t maxLength) {
    const nlohmann::json* value = Find(key, need);
    if (!value) return {};
    if (!value->is_string()) {
        Refuse(Quoted(key) + " must be a string");
        return {};
    }
    const auto& text = value->get_ref<const std::string&>();
    // The size is in bytes, so a letter that takes two bytes in UTF-8 counts twice.
    if (text.size() > maxLength) {
        Refuse(Quoted(key) + " is too long");
        return {};
    }
    return text;
}

std::string FieldReader::Id(const char* key, Need need) {
    std::string text = Text(key, need, 64);
    // An optional id may be absent or sent as "", and both come back empty. For a required id, ""
    // passes Text but is refused below.
    if (failure_ || (text.empty() && need == Need::Optional)) return text;
    const bool valid = !text.empty() && text.find_first_not_of(
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789-_") == std::string::npos;
    if (!valid) {
        Refuse(Quoted(key) + " must be 1-64 letters, digits, '-' or '_'");
        return {};
    }
    return text;
}

}  // namespace pomerel::server
