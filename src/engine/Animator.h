#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/Sequence.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

class Animator;

// A named animation state built in code: given the animated node and its animator, it returns the
// sequence that plays the state.  Animation events are calls in the sequence that raise
// animator.RaiseEvent("NAME").
using ClipFactory = std::function<SequencePtr(Node& node, Animator& animator)>;

// Every named animation state of the game ("Popup - Complete Open", "Fade Scene Close", ...).
class ClipLibrary : public KelSingleton<ClipLibrary> {
    friend class KelSingleton<ClipLibrary>;

public:
    void Register(std::string name, ClipFactory factory);
    const ClipFactory* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    ClipLibrary();
    std::map<std::string, ClipFactory, std::less<>> clips_;
};

// Plays named states on one node, one at a time: a new state stops the old one where it is.
// Animation events reach `onEvent`; the event "Destroy" also destroys the node, as the game's
// templates expect of their closing clips.
class Animator {
public:
    explicit Animator(Node& node) : node_(&node) {}
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Plays the state; an unknown name is logged once and leaves the node as it is.
    bool Play(std::string_view state);
    // Jumps the current state to its end (events and completion included).
    void FinishCurrent();
    void Stop();
    // The pace of the playing state and of the states played after it (0 freezes, 3 hurries).
    void SetSpeed(double speed);
    double Speed() const { return speed_; }
    const std::string& CurrentState() const { return state_; }
    bool IsPlaying() const { return current_ && current_->IsPlaying(); }
    bool IsPlaying(std::string_view state) const { return IsPlaying() && state_ == state; }

    void RaiseEvent(std::string_view event);
    std::function<void(std::string_view event)> onEvent;
    // Called when a state reaches its end.
    std::function<void(std::string_view state)> onStateEnd;

private:
    Node* node_;
    WeakNode<Node> life_{node_};
    SequencePtr current_;
    std::string state_;
    double speed_ = 1;
    static std::set<std::string, std::less<>>& Reported();
};

}  // namespace pomerel
