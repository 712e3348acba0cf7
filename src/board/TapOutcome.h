#pragma once

#include <string_view>

#include "foundation/Enums.h"

namespace pomerel {

// What a tap on the board did, decided the moment the tap arrives (the sequence it starts then plays
// out on the timeline).
struct TapOutcome {
    enum class Kind {
        Refused,         // nothing happened; `reason` says why
        GroupCleared,    // a group of ordinary blocks was cleared (one move)
        ItemFired,       // a power item (or a combination) fired (one move)
        ActionItemUsed,  // an armed action item was used (no move)
    };
    enum class Reason {
        None,
        NotAccepting,  // the board is settling, shuffling, or the attempt is over
        NotOnBoard,    // a hole, or a cell of another board
        NoGroup,       // a block without a group, an empty cell, a held block
        ToolRefused,   // the armed action item cannot be used on that cell (it stays armed)
    };

    Kind kind = Kind::Refused;
    Reason reason = Reason::None;
    // The action item used, for ActionItemUsed.
    UserItemType tool = UserItemType::None;

    bool Accepted() const { return kind != Kind::Refused; }
    static TapOutcome Refuse(Reason why) { return {Kind::Refused, why, UserItemType::None}; }
    static std::string_view ReasonText(Reason why);
};

}  // namespace pomerel
