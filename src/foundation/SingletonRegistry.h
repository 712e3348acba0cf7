#pragma once

#include <functional>

namespace pomerel {

// Remembers every singleton that has been created, so tests can start each case from none.
class SingletonRegistry {
public:
    // Called by KelSingleton when an instance is stored; `reset` empties that singleton's slot.
    static void Add(std::function<void()> reset);
    // Destroys every singleton, newest first.  Only for tests: the game never destroys one.
    static void ResetAllForTests();
};

}  // namespace pomerel
