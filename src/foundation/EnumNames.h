#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace pomerel {

// The names of an enumeration's members as the game writes them in texts (level files, analytics,
// logs).  Each enumeration that is written as text specialises EnumNames with a table:
//
//     template <> struct EnumNames<ItemType> {
//         static constexpr std::array<std::pair<ItemType, std::string_view>, 11> table{{...}};
//     };
template <class E>
struct EnumNames;

// The member's name, or "" for a value outside the table.
template <class E>
constexpr std::string_view NameOf(E value) {
    for (const auto& [member, name] : EnumNames<E>::table) {
        if (member == value) return name;
    }
    return {};
}

// The member with this exact name (names are case-sensitive, as the game writes them).
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : EnumNames<E>::table) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

// Whether the value is one of the enumeration's members.
template <class E>
constexpr bool IsDefined(E value) {
    for (const auto& entry : EnumNames<E>::table) {
        if (entry.first == value) return true;
    }
    return false;
}

}  // namespace pomerel
