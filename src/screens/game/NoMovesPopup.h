#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/LevelTypes.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

// Out of moves with goals left: five more moves for coins (dearer by five coins for every move
// already granted in this attempt), three for a video when that offer is switched on, or giving
// up.  onClose receives the moves granted: 5, 3, or 0.
class NoMovesPopup : public KelPopup {
public:
    NoMovesPopup();
    // The level, its goals with what is left of each, and the moves already granted this attempt.
    void Init(int level, const std::vector<std::pair<MissionType, int>>& goalsLeft, int extraMoves);
    static int PriceOf(int extraMoves);

    std::string TypeName() const override { return "NoMovesPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickExtraMoveCoin();
    void OnClickExtraMoveAds();
    void OnClickClose();
    void ShowShop();

    std::function<void(int moves)> onClose;
    Label* txtLevel;
    Label* txtUserCoin;
    Label* txtPrice;
    Node* missionParent;
    Node* rtPopup;
    Node* rewardExtraMove;
    int price = 0;

protected:
    void OnShow() override;

private:
    void Finish(int moves);
    bool busy_ = false;
    bool done_ = false;
};

}  // namespace pomerel
