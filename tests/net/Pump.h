#pragma once

#include <chrono>
#include <functional>

#include "platform/HttpClient.h"

namespace pomerel::test {

// Delivers KelWWW's callbacks, waiting for real answers, until `done` holds or `seconds` of real time
// pass; returns whether `done` held.  Nothing sleeps: each wait ends as soon as an answer is in.
inline bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto& www = HttpClient::Instance();
    while (!done()) {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        www.WaitForWork(left);
        www.Poll();
    }
    return true;
}

}  // namespace pomerel::test
