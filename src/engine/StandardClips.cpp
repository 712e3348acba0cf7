#include "engine/StandardClips.h"

#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/Tweens.h"

namespace pomerel {
namespace {

// The part of a popup that pops: its child "Frame" when it has one, else the popup itself.
Node& FrameOf(Node& popup) {
    Node* frame = popup.Find("Frame");
    return frame != nullptr ? *frame : popup;
}

SequencePtr PopupOpen(Node& popup, bool drop) {
    Node& frame = FrameOf(popup);
    auto seq = MakeSequence();
    popup.alpha = 0;
    seq->Append(Tweens::Fade(popup, 1, 0.2));
    if (drop) {
        // The result popups drop in from above and settle with a bounce.
        frame.position = {0, 420};
        frame.SetScale(1);
        seq->Join(Tweens::Eased(Tweens::Move(frame, {0, 0}, 0.55), Ease::OutBack, 1.2f));
    } else {
        frame.SetScale(0.7f);
        seq->Join(Tweens::Eased(Tweens::Scale(frame, 1.f, 0.35), Ease::OutBack));
    }
    return seq;
}

SequencePtr PopupClose(Node& popup, Animator& animator) {
    Node& frame = FrameOf(popup);
    auto seq = MakeSequence();
    seq->Append(Tweens::Eased(Tweens::Scale(frame, 0.8f, 0.25), Ease::InBack));
    seq->Join(Tweens::Fade(popup, 0, 0.25));
    // The popup closes itself when its closing clip ends.
    seq->AppendCallback([&animator] { animator.RaiseEvent("Close"); });
    return seq;
}

}  // namespace

void RegisterStandardClips(ClipLibrary& library) {
    library.Register("Nothing", [](Node& node, Animator&) {
        auto seq = MakeSequence();
        node.SetScale(1), node.alpha = 1, node.rotation = 0;
        return seq;
    });
    library.Register("Disappear", [](Node& node, Animator&) {
        auto seq = MakeSequence();
        seq->Append(Tweens::Eased(Tweens::Scale(node, 1.2f, 0.08), Ease::OutQuad));
        seq->Append(Tweens::Eased(Tweens::Scale(node, 0.f, 0.17), Ease::InBack));
        seq->Join(Tweens::Fade(node, 0, 0.17));
        return seq;
    });

    library.Register("Popup Open", [](Node& n, Animator&) { return PopupOpen(n, false); });
    library.Register("Popup Close", PopupClose);
    // The popups' own states: the level-result popups drop in, the others pop.
    static constexpr std::array<const char*, 13> kinds{
        "Start",  "No Moves",     "Complete", "Quit",  "Shop",           "Special Offer", "Remove Ads",
        "Review", "FB Connected", "Setting",  "Pause", "Treasure Chest", "Level End"};
    for (const char* kind : kinds) {
        const std::string name = std::string("Popup - ") + kind;
        const bool drop = name == "Popup - Complete" || name == "Popup - Start" || name == "Popup - No Moves";
        library.Register(name + " Open", [drop](Node& n, Animator&) { return PopupOpen(n, drop); });
        library.Register(name + " Close", PopupClose);
    }
    library.Register("Daily Gift Open", [](Node& n, Animator&) { return PopupOpen(n, false); });
    library.Register("Daily Gift Close", PopupClose);

    // The scene fade covers the screen, holds while the next scene loads, and uncovers it.
    library.Register("Fade Scene Close", [](Node& node, Animator&) {
        auto seq = MakeSequence();
        node.alpha = 0;
        seq->Append(Tweens::Eased(Tweens::Fade(node, 1, 0.6), Ease::OutCubic));
        return seq;
    });
    library.Register("Fade Scene Open", [](Node& node, Animator&) {
        auto seq = MakeSequence();
        node.alpha = 1;
        seq->AppendInterval(0.2);
        seq->Append(Tweens::Eased(Tweens::Fade(node, 0, 0.6), Ease::InCubic));
        return seq;
    });
}

}  // namespace pomerel
