#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Image;

// A full treasure chest: two rewards drawn and credited the moment it is made (so leaving before
// opening loses nothing), shown when the player opens it, doubled for a video.  The back key
// cannot dismiss it; the claim animation closes it.
class TreasureChestPopup : public KelPopup {
public:
    TreasureChestPopup();
    std::string TypeName() const override { return "TreasureChestPopup"; }
    void OnBackButtonPressed() override {}
    void Close() override;
    void OnClickOpen();
    void OnClickClaim();
    void OnClickRewardAds();

    std::function<void()> onClose;
    std::vector<std::pair<ChestItemType, int>> itemCount;
    Image* imgChest;
    std::vector<Image*> itemImages;
    std::vector<Label*> itemValues;
    Button* btnOpen;
    Button* btnClaim;
    Button* btnDouble;

protected:
    void OnShow() override;

private:
    void Claim();
    Node* rewards_;
    TaskRunner runner_;
};

}  // namespace pomerel
