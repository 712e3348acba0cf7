#pragma once

#include <memory>
#include <vector>

#include "engine/Tween.h"
#include "foundation/KelSingleton.h"
#include "foundation/Timeline.h"

namespace pomerel {

// Drives the playing tweens on Timeline::Main(): every frame while any plays, and once more exactly
// at each tween's end, so end values and completion calls land at their exact virtual times.
class TweenManager : public KelSingleton<TweenManager> {
    friend class KelSingleton<TweenManager>;

public:
    ~TweenManager();

    // Starts driving the tween from now (made tweens call this themselves).
    void Play(const TweenPtr& tween);
    // Stops driving it without killing it (a sequence takes it over).
    void Release(Tween& tween);
    // Brings every tween to the current time.  The app calls it each frame after advancing the clock.
    void Update();
    // Kills every tween bound to the node; with complete, they jump to their ends first.
    int KillTarget(const Node* node, bool complete = false);
    void KillAll();
    size_t PlayingCount() const { return playing_.size(); }

    // For Tween: changes of delay, speed or loops move the end call.
    void CatchUp(Tween& tween);
    void Reschedule(Tween& tween);

private:
    TweenManager() = default;
    struct Entry {
        TweenPtr tween;
        double lastTime;
        Timeline::TimerId endTimer = 0;
    };
    Entry* FindEntry(const Tween& tween);
    void Advance(Entry& entry, double now);
    void ScheduleEnd(Entry& entry);
    void Sweep();
    void EnsureTicker();

    std::vector<Entry> playing_;
    Timeline::TimerId ticker_ = 0;
    bool updating_ = false;
};

// Makes a tween of type T and starts it.
template <class T, class... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    TweenManager::Instance().Play(tween);
    return tween;
}

}  // namespace pomerel
