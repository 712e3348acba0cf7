#pragma once

#include <memory>

#include "foundation/SingletonRegistry.h"

namespace pomerel {

// The base of the game's long-lived services: one instance per service, created on first use and
// living until the program ends.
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
        auto& slot = Slot();
        if (!slot) Store(std::unique_ptr<T>(new T()));
        return *slot;
    }

    static bool HasInstance() { return static_cast<bool>(Slot()); }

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
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }

    static void Store(std::unique_ptr<T> instance) {
        Slot() = std::move(instance);
        SingletonRegistry::Add([] { Slot().reset(); });
    }
};

}  // namespace pomerel
