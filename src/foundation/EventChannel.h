#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pomerel {

// Keeps one listener subscribed while it lives; destroying or resetting it unsubscribes, so a screen
// that has gone away can never be called.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (auto fn = std::exchange(unsubscribe_, nullptr)) fn();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

// A multicast list of listeners, declared as a static member of the class that raises it
// (Board::OnMoveCountChanged, Item::OnItemDie, ...).  Subscribing and unsubscribing replace the list
// as a whole, so a listener added or removed while the channel is being raised takes effect from
// the next raise.  Raising with no listener does nothing.
template <class... Args>
class EventChannel {
public:
    using Handler = std::function<void(Args...)>;

    EventChannel() = default;
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        // The list is made for the first listener: an object raises many channels nobody listens
        // to (a board played headless has a score of them), and raising those costs nothing.
        if (!state_) state_ = std::make_shared<State>();
        const uint64_t id = ++state_->nextId;
        auto next = std::make_shared<List>(*state_->list);
        next->emplace_back(id, std::move(handler));
        state_->list = std::move(next);
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            auto state = weak.lock();
            if (!state) return;
            auto next = std::make_shared<List>();
            for (const auto& entry : *state->list) {
                if (entry.first != id) next->push_back(entry);
            }
            state->list = std::move(next);
        });
    }

    void Raise(Args... args) const {
        if (!HasListeners()) return;
        const std::shared_ptr<const List> snapshot = state_->list;
        for (const auto& entry : *snapshot) entry.second(args...);
    }

    bool HasListeners() const { return state_ && !state_->list->empty(); }
    size_t ListenerCount() const { return state_ ? state_->list->size() : 0; }

private:
    using List = std::vector<std::pair<uint64_t, Handler>>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<List>();
        uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace pomerel
