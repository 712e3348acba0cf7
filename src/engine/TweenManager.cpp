/*
 * Drives the playing tweens with two kinds of timer: one shared ticker that advances them each
 * frame, and an end timer for each finite tween that lands it exactly on its end. Play adds an
 * entry, and the tween's setters come back through CatchUp and Reschedule. Finished, killed or
 * released tweens stay in the list until Sweep drops them. Update holds sweeping back while it
 * walks the list, then sweeps once itself.
 */
#include "engine/TweenManager.h"

#include <algorithm>

namespace pomerel {

TweenManager::~TweenManager() {
    Timeline& timeline = Timeline::Main();
    // The timers' calls hold a bare `this`, so none may outlive the manager. Clearing `managed`
    // keeps the setters of tweens still held elsewhere from calling it.
    if (ticker_ != 0) timeline.Cancel(ticker_);
    for (auto& e : playing_) {
        if (e.endTimer != 0) timeline.Cancel(e.endTimer);
        e.tween->managed = false;
    }
}

void TweenManager::Play(const TweenPtr& tween) {
    if (!tween || tween->managed) return;
    tween->managed = true;
    playing_.push_back({tween, Timeline::Main().Now()});
    ScheduleEnd(playing_.back());
    EnsureTicker();
}

TweenManager::Entry* TweenManager::FindEntry(const Tween& tween) {
    for (auto& e : playing_) {
        if (e.tween.get() == &tween) return &e;
    }
    return nullptr;
}

void TweenManager::Release(Tween& tween) {
    Entry* e = FindEntry(tween);
    if (e == nullptr) return;
    if (e->endTimer != 0) Timeline::Main().Cancel(e->endTimer);
    e->endTimer = 0;
    // Clearing the flag is what marks the entry for Sweep. The tween itself is not killed and
    // keeps its position, so a sequence can take it over.
    tween.managed = false;
    if (!updating_) Sweep();
}

void TweenManager::Advance(Entry& e, double now) {
    // A tween released during a pass is still listed, but must no longer be moved from here.
    if (!e.tween->managed) return;
    const double dt = now - e.lastTime;
    e.lastTime = now;
    // Half a second of timeline time at speed 2 moves the tween on by one second.
    e.tween->Goto(e.tween->Position() + dt * e.tween->Speed());
}

void TweenManager::CatchUp(Tween& tween) {
    if (Entry* e = FindEntry(tween)) Advance(*e, Timeline::Main().Now());
}

void TweenManager::Reschedule(Tween& tween) {
    if (Entry* e = FindEntry(tween)) ScheduleEnd(*e);
}

void TweenManager::ScheduleEnd(Entry& e) {
    Timeline& timeline = Timeline::Main();
    if (e.endTimer != 0) timeline.Cancel(e.endTimer);
    e.endTimer = 0;
    if (e.tween->Loops()) return;
    // A full duration of 2 at position 0.5 and speed 2 leaves 0.75 s.
    const double remaining = (e.tween->FullDuration() - e.tween->Position()) / e.tween->Speed();
    std::weak_ptr<Tween> weak = e.tween;
    // The call holds the tween weakly, so a waiting timer does not keep it alive, and looks the
    // entry up afresh, because entries move as the list changes.
    e.endTimer = timeline.After(remaining, [this, weak] {
        auto tween = weak.lock();
        if (!tween) return;
        Entry* entry = FindEntry(*tween);
        if (entry == nullptr) return;
        // This timer has fired; clearing its id keeps Sweep from cancelling it.
        entry->endTimer = 0;
        entry->lastTime = Timeline::Main().Now();
        // Exactly at the end, whatever rounding the frame steps left.
        tween->Goto(tween->FullDuration());
        if (!updating_) Sweep();
    });
}

void TweenManager::Update() {
    if (updating_) return;
    updating_ = true;
    const double now = Timeline::Main().Now();
    // Tweens made by callbacks during this pass join the list; index-based so growth is safe.
    for (size_t i = 0; i < playing_.size(); ++i) {
        auto tween = playing_[i].tween;
        if (!tween->IsPlaying()) continue;
        // Works on a copy, since callbacks may add tweens and reallocate the list, leaving a
        // reference dangling. The new time is then written back to wherever the entry now lies.
        Entry copy = playing_[i];
        Advance(copy, now);
        if (Entry* e = FindEntry(*tween)) e->lastTime = copy.lastTime;
    }
    updating_ = false;
    Sweep();
}

int TweenManager::KillTarget(const Node* node, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < playing_.size(); ++i) {
        auto tween = playing_[i].tween;  // a completion call may add tweens
        if (!tween->IsPlaying() || !tween->BoundToNode()) continue;
        if (tween->Target() == node) {
            // Counts only the tweens whose target matches `node`, not those stopped below.
            ++killed;
            tween->Kill(complete);
        } else if (tween->Target() == nullptr) {
            tween->Kill();  // its node is already gone
        }
    }
    if (!updating_) Sweep();
    return killed;
}

void TweenManager::KillAll() {
    for (size_t i = 0; i < playing_.size(); ++i) {
        auto tween = playing_[i].tween;
        // Stops each tween where it is, without running OnComplete.
        tween->Kill();
    }
    if (!updating_) Sweep();
}

void TweenManager::Sweep() {
    Timeline& timeline = Timeline::Main();
    // The test also does the clean-up: an entry about to be dropped has its end timer cancelled
    // and its flag cleared, so the tween can be played again without being taken for a managed
    // one.
    auto done = [&](Entry& e) {
        if (e.tween->managed && e.tween->IsPlaying()) return false;
        if (e.endTimer != 0) timeline.Cancel(e.endTimer);
        e.tween->managed = false;
        return true;
    };
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), done), playing_.end());
    // With nothing left to play the ticker stops; the next Play starts it again through
    // EnsureTicker.
    if (playing_.empty() && ticker_ != 0) {
        timeline.Cancel(ticker_);
        ticker_ = 0;
    }
}

void TweenManager::EnsureTicker() {
    if (ticker_ != 0) return;
    ticker_ = Timeline::Main().Every(Timeline::kFrame, [this] { Update(); });
}

}  // namespace pomerel
