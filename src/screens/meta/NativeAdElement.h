#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/EventChannel.h"

namespace pomerel {

// The advertising area inside the win, pause and exit popups.  A loaded native ad is shown as the ads
// layer lays it out (NativeAdView), shrunk to fit the area.  With no native ad loaded (or for an
// ad-free player) it shows the special offer instead, whose buy button raises OnClickBuy so the
// popup around it can open the offer.
class NativeAdElement : public Node {
public:
    // `area` is the room the popup gives it.
    explicit NativeAdElement(Vector2 area = {560, 150});
    ~NativeAdElement() override;
    void OnClickShopBuy();
    // The hosting popup switches the area's taps off while another popup covers it.
    void SetTouchEnable(bool enabled);

    static inline EventChannel<> OnClickBuy;

    Node* adParent;
    Node* shopParent;
    Label* txtShopPrice;
    Button* btnShopBuy;
    Button* btnInstall = nullptr;  // the ad's call to action; none while the offer shows

private:
    // Fills adParent with the loaded ad; false (nothing added) when there is none to show.
    bool ShowAd();
};

}  // namespace pomerel
