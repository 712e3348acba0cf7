#include "foundation/SingletonRegistry.h"

#include <vector>

namespace pomerel {

namespace {
// Never freed, so a singleton made while the program's statics are being destroyed still has a list.
std::vector<std::function<void()>>& Resets() {
    static auto* resets = new std::vector<std::function<void()>>;
    return *resets;
}
}  // namespace

void SingletonRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

size_t SingletonRegistry::Count() { return Resets().size(); }

void SingletonRegistry::DestroyAll() {
    // A destructor may create or touch another singleton; keep going until none is left.
    auto& resets = Resets();
    while (!resets.empty()) {
        auto reset = std::move(resets.back());
        resets.pop_back();
        reset();
    }
}

}  // namespace pomerel
