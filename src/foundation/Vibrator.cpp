/*
 * Holds the process's one vibrator, built on first use; Install replaces it, so fetch it through
 * Current() rather than keeping the reference.
 */
#include "foundation/Vibrator.h"

namespace pomerel {

namespace {
std::shared_ptr<Vibrator>& Installed() {
    static std::shared_ptr<Vibrator> vibrator = std::make_shared<Vibrator>();
    return vibrator;
}
}  // namespace

Vibrator& Vibrator::Current() { return *Installed(); }

void Vibrator::Install(std::shared_ptr<Vibrator> vibrator) {
    Installed() = vibrator ? std::move(vibrator) : std::make_shared<Vibrator>();
}

}  // namespace pomerel
