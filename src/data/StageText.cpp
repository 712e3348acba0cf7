/*
 * Turns named lists of ints into one compact JSON object and back. Write emits fields in the order
 * given, while Read finds each by name, so member order is free and unrequested members are
 * ignored.
 */
#include "data/StageText.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "device/KelMisc.h"

namespace pomerel::stagetext {

std::string Write(std::initializer_list<Field> fields) {
    size_t size = 2;
    // Six covers a field's quotes, colon, brackets and comma; six per entry is only an estimate,
    // and longer numbers just make the string grow.
    for (const auto& [name, list] : fields) size += name.size() + 6 + list->size() * 6;
    std::string out;
    out.reserve(size);
    out += '{';
    bool firstField = true;
    for (const auto& [name, list] : fields) {
        if (!firstField) out += ',';
        firstField = false;
        out += '"';
        // Names go in unescaped, so they must not hold quotes or backslashes.
        out += name;
        out += "\":[";
        for (size_t i = 0; i < list->size(); ++i) {
            if (i > 0) out += ',';
            char digits[16];
            const auto result = std::to_chars(digits, digits + sizeof digits, (*list)[i]);
            out.append(digits, result.ptr);
        }
        out += ']';
    }
    out += '}';
    return out;
}

bool Read(std::string_view text, std::initializer_list<Target> fields) {
    // Counted before parsing: the parser would copy a deep value recursively.
    if (!KelMisc::JsonNestingWithin(text)) return false;
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    for (const auto& [name, list] : fields) {
        // A missing member leaves its list empty and is no error; a later failure leaves earlier
        // lists already replaced.
        list->clear();
        const auto member = root.find(name);
        if (member == root.end()) continue;
        if (!member->is_array()) return false;
        list->reserve(member->size());
        for (const auto& entry : *member) {
            if (!entry.is_number_integer()) return false;
            const auto value = entry.get<int64_t>();
            // Checked as unsigned because 18446744073709551615 converts to -1 as int64_t and would
            // pass the range test below.
            if (entry.is_number_unsigned() &&
                entry.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()}) {
                return false;
            }
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return false;
            list->push_back(static_cast<int>(value));
        }
    }
    return true;
}

}  // namespace pomerel::stagetext
