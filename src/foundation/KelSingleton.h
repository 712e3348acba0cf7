#pragma once

#include <memory>
#include <utility>

#include "foundation/SingletonRegistry.h"

namespace pomerel {

// The base of the game's long-lived services: one instance per service, created on first use and
// living until the program ends.  No static destructor ever destroys one: a program that wants its
// services gone calls SingletonRegistry::DestroyAll(), which destroys them newest first, so a
// service that uses another at its end touches it in its constructor (it is then the older one).
//
//     class GameData : public KelSingleton<GameData> {
//         friend class KelSingleton<GameData>;
//         GameData();
//         ...
//     };
//
// A screen that brings its own configured copy offers it with Adopt(); a copy offered while a
// service already runs is destroyed and the running one stays.
template <class T>
class KelSingleton {
public:
    static T& Instance() {
        if (Slot() == nullptr) Store(std::unique_ptr<T>(new T()));
        return *Slot();
    }

    static bool HasInstance() { return Slot() != nullptr; }

    // Keeps `candidate` as the instance if none runs yet; returns whether it was kept.
    static bool Adopt(std::unique_ptr<T> candidate) {
        if (Slot() || !candidate) return false;
        Store(std::move(candidate));
        return true;
    }

    // Does nothing; calling it brings the service into existence early.
    void Touch() {}

    KelSingleton(const KelSingleton&) = delete;
    KelSingleton& operator=(const KelSingleton&) = delete;

protected:
    KelSingleton() = default;
    ~KelSingleton() = default;

private:
    // A plain pointer, so the slot has no destructor of its own: at the program's end nothing
    // reaches a service in an order none of them chose.
    static T*& Slot() {
        static T* slot = nullptr;
        return slot;
    }

    static void Store(std::unique_ptr<T> instance) {
        Slot() = instance.release();
        // Emptied before the destructor runs: a service is never reached half destroyed.
        SingletonRegistry::Add([] { delete std::exchange(Slot(), nullptr); });
    }
};

}  // namespace pomerel
