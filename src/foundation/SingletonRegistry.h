#pragma once

#include <cstddef>
#include <functional>

namespace pomerel {

// Remembers every singleton that has been created, so a program can end them in order and tests can
// start each case from none.
class SingletonRegistry {
public:
    // Called by KelSingleton when an instance is stored; `reset` empties that singleton's slot.
    static void Add(std::function<void()> reset);
    // Destroys every singleton, newest first (a destructor that makes or touches another singleton
    // makes it newest, and it goes too).  The game calls it once, as it quits.
    static void DestroyAll();
    // The same, between tests.
    static void ResetAllForTests() { DestroyAll(); }
    static size_t Count();
};

}  // namespace pomerel
