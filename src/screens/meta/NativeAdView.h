#pragma once

#include <functional>

#include "engine/Node.h"
#include "platform/AdNetwork.h"

namespace pomerel {

// A native ad laid out for the game's popups: the "Ad" tag, the advertised game's icon, its
// headline, body and advertiser, and its call to action (btnInstall).  The popup that shows it
// places it in its own layout and asks for the next native ad when it closes.
class NativeAdView : public Node {
public:
    static constexpr float kWidth = 600, kHeight = 220;

    NativeAdView(const AdNetwork::NativeAd& ad, std::function<void()> onInstall);
};

}  // namespace pomerel
