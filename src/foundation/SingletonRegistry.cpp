#include "foundation/SingletonRegistry.h"

#include <vector>

namespace pomerel {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SingletonRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAllForTests() {
    // A destructor may create or touch another singleton; keep going until none is left.
    auto& resets = Resets();
    while (!resets.empty()) {
        auto reset = std::move(resets.back());
        resets.pop_back();
        reset();
    }
}

}  // namespace pomerel
