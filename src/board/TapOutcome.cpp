/*
 * Gives each refusal reason a short English phrase, and an empty text for None.
 */
#include "board/TapOutcome.h"

namespace pomerel {

std::string_view TapOutcome::ReasonText(Reason why) {
    switch (why) {
        case Reason::None:
            return "";
        case Reason::NotAccepting:
            return "the board does not take taps now";
        case Reason::NotOnBoard:
            return "not a cell of the board";
        case Reason::NoGroup:
            return "no group there";
        case Reason::ToolRefused:
            return "the action item cannot be used there";
    }
    // Reached only by a value that no case names, which also gives an empty text.
    return "";
}

}  // namespace pomerel
