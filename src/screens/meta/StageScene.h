#pragma once

#include <chrono>
#include <vector>

#include "foundation/EventChannel.h"
#include "foundation/TaskRunner.h"
#include "level/LevelModel.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {

class Button;
class GridList;
class Label;

// The level map (scene "Stage"): the levels five to a row from level 1 down to level 2000, the
// player's level the playable frontier, two banner rows (the special offer, the cross-promotion with
// its like reward) right after the player's row, and a top bar with the player's level and coins,
// play, shop, a coin video, the video channel, remove ads and back.  A reached level's cell
// (StageListCell_N) plays that level; a locked one does nothing.
class StageScene : public MetaScene {
public:
    StageScene() : MetaScene("Stage") {}
    void Build() override;
    void OnEnter() override;

    void OnClickStart();
    void OnClickShop();
    void OnClickBack();
    void OnClickRewardAds();
    void OnClickYoutube();
    void OnClickAdsFree();
    void OnClickLike();
    void OnClickOffer();
    void OnClickCell(int level);

    // The map's entries for a player at `level`: the list's levels (the first 2000) with the two
    // banner rows (ids -1..-5 and -6..-10) after the player's row, or at the end of a shorter list.
    static std::vector<LevelListModel> Entries(std::vector<LevelListModel> levels, int level);

    GridList* scroll = nullptr;
    Label* txtUserLevel = nullptr;
    Label* txtUserCoin = nullptr;
    Label* txtOfferTime = nullptr;
    Button* btnRewardAds = nullptr;
    Button* btnAdsFree = nullptr;
    Node* uiParent = nullptr;
    Node* popupParent = nullptr;

protected:
    void OnBack() override { OnClickBack(); }

private:
    void BuildTopBar();
    void BindCell(int index, Node& cell);
    void RefreshCoins();
    void ApplyBannerInset();
    void TickOffer();
    void Leave(const std::string& scene);

    std::vector<LevelListModel> entries_;
    std::chrono::seconds offerTime_{0};
    int promotion_ = 0;
    Subscription bannerChanged_;
    TaskRunner runner_;
};

}  // namespace pomerel
