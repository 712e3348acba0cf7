/*
 * Keeps a table from state names to factories and plays the resulting sequences on one node. Play
 * looks the name up, stops the running sequence, lets the factory build a new one and hooks its
 * completion to onStateEnd. The node is held weakly, so calls that come after its end find nothing
 * to act on.
 */
#include "engine/Animator.h"

#include "engine/StandardClips.h"
#include "foundation/Log.h"

namespace pomerel {

ClipLibrary::ClipLibrary() {
    RegisterStandardClips(*this);
}

void ClipLibrary::Register(std::string name, ClipFactory factory) {
    // Registering a name again replaces its factory.
    clips_[std::move(name)] = std::move(factory);
}

const ClipFactory* ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::set<std::string, std::less<>>& Animator::Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

Animator::~Animator() {
    Stop();
}

bool Animator::Play(std::string_view state) {
    Node* node = life_.Get();
    if (node == nullptr) return false;
    const ClipFactory* factory = ClipLibrary::Instance().Find(state);
    if (factory == nullptr) {
        if (Reported().emplace(state).second) Log::Error(Log::Text("No animation state : ", state));
        return false;
    }
    Stop();
    state_ = std::string(state);
    current_ = (*factory)(*node, *this);
    if (!current_) return false;
    current_->SetTarget(node);
    if (speed_ != 1) current_->SetSpeed(speed_);
    std::weak_ptr<Sequence> weak = current_;
    // The callback keeps its own copy of the name, because onStateEnd may play another state,
    // which overwrites state_.
    const std::string played = state_;
    current_->OnComplete([this, weak, played, life = life_] {
        if (!life) return;
        if (onStateEnd) onStateEnd(played);
    });
    return true;
}

void Animator::SetSpeed(double speed) {
    speed_ = speed;
    if (current_ && current_->IsPlaying()) current_->SetSpeed(speed);
}

void Animator::FinishCurrent() {
    if (current_ && current_->IsPlaying()) current_->Complete();
}

void Animator::Stop() {
    if (current_ && current_->IsPlaying()) current_->Kill();
    current_.reset();
}

void Animator::RaiseEvent(std::string_view event) {
    if (onEvent) onEvent(event);
    if (event == "Destroy") {
        // Looked up only after onEvent has run, since that handler may already have destroyed the
        // node.
        if (Node* node = life_.Get()) node->Destroy();
    }
}

}  // namespace pomerel
