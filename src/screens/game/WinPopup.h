#pragma once

#include "foundation/EventChannel.h"
#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Image;
class NativeAdElement;

// The level won: the score counting up, the stars, the treasure chest filling toward 30 stars (a
// full chest opens first and the buttons come after), ten coins for a video, and the ways on: next
// level, replay, back to the map.  Each way is taken once.
class WinPopup : public KelPopup {
public:
    WinPopup();
    // `score` and `stars` of this win; `earnStar` the stars above the level's earlier best.
    void Init(int level, int score, int stars, int earnStar);

    std::string TypeName() const override { return "WinPopup"; }
    void OnBackButtonPressed() override;
    void OnClickContinue();
    void OnClickClose();
    void OnClickRestart();
    void OnClickRewardAds();
    void OnClickAdsFree();
    void ShowShop();
    void OnClickBuySpecialShop();

    // The animation's steps.
    void OnOpenAnimationEnd();
    void OnStarAnimationEnd();
    void OnStarFillAnimationStep(int step);
    void OnStarFillAnimationEnd();

    Label* txtLevel;
    Label* txtScore;
    Label* txtUserCoin;
    Label* txtChestCount;
    Image* imgChestBar;
    Image* imgChest;
    Button* btnContinue;
    Button* btnClose;
    Button* btnRestart;
    Button* btnRewardAds;
    Button* btnAdsFree;
    NativeAdElement* nativeAdElement;
    bool isChestFull = false;
    int displayStarCount = 0;
    int earnStarCount = 0;
    int starCount = 0;
    bool isButtonClicked = false;

protected:
    void OnShow() override;

private:
    void ShowChestCount(int count, double barTime);
    void CoinFly();
    void ShowButtons();
    void SetNativeTouch(bool enabled);
    void Leave(const std::string& scene);
    std::vector<Image*> stars_;
    int level_ = 0;
    int coinsBeforeChest_ = 0;
    bool chestStarsPlaying_ = false;
    Subscription buy_;
    TaskRunner runner_;
};

}  // namespace pomerel
