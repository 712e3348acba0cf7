#pragma once

// The development ad network answers from a thread of its own, in real time; the game hears it in
// its poll on the game's clock.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/LocalAdNetwork.h"

namespace pomerel::test {

// Waits (for real) until the network has nothing more to say and lets the poll take it (`poll`
// advances the game's clock by at least a poll), again while the poll asks for more (the next ad
// after a closed one).  False when the network was still busy after ten seconds.
inline bool SettleAds(const LocalAdNetwork& network, const std::function<void()>& poll) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        while (!network.Settled() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (!network.Settled()) return false;
        poll();
    } while (!network.Settled());
    return true;
}

}  // namespace pomerel::test
