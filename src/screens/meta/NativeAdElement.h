#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/EventChannel.h"

namespace pomerel {

// The advertising area inside the win, pause and exit popups.  With no native ad loaded (or for an
// ad-free player) it shows the special offer instead, whose buy button raises OnClickBuy so the
// popup around it can open the offer.
class NativeAdElement : public Node {
public:
    NativeAdElement();
    ~NativeAdElement() override;
    void OnClickShopBuy();
    // The hosting popup switches the area's taps off while another popup covers it.
    void SetTouchEnable(bool enabled);

    static inline EventChannel<> OnClickBuy;

    Node* adParent;
    Node* shopParent;
    Label* txtShopPrice;
    Button* btnShopBuy;
    Button* btnInstall;
};

}  // namespace pomerel
