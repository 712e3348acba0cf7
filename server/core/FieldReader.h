#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "core/Status.h"

namespace pomerel::server {

// Reads typed fields of a request object.  The first missing or ill-typed field is remembered as the
// request's failure; later reads then return their defaults, so a handler reads everything it needs
// and checks Failed() once before touching storage.
class FieldReader {
public:
    enum class Need { Optional, Required };

    explicit FieldReader(const nlohmann::json& object) : object_(object) {}

    bool Has(const char* key) const { return object_.contains(key) && !object_.at(key).is_null(); }
    // An integer from min to max; a key that is there must hold one (null and 5.0 are refused).
    int64_t Int(const char* key, Need need, int64_t min, int64_t max, int64_t fallback = 0);
    std::string Text(const char* key, Need need, size_t maxLength = 4096);
    // A text of 1-64 letters, digits, '-' or '_' (request ids).
    std::string Id(const char* key, Need need);

    // Marks the request as refused for a reason of the handler's own (kept only if none came first).
    void Refuse(std::string message);
    const std::optional<Failure>& Failed() const { return failure_; }

private:
    const nlohmann::json* Find(const char* key, Need need);

    const nlohmann::json& object_;
    std::optional<Failure> failure_;
};

}  // namespace pomerel::server
