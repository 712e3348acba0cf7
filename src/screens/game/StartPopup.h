#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class BoostItemButton;
class Image;

// Before a level and after every loss (the retry form): the level's goals, the three boosters to
// choose, three extra moves for a video, the special offer's countdown, and in the retry form one
// free booster for a video.  Starting hands the chosen boosters to the level and runs onStart when
// the closing animation ends.
class StartPopup : public KelPopup {
public:
    StartPopup();
    std::string TypeName() const override { return "StartPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void Close() override;

    void OnClickStart();
    void StartGame();
    void SetAsRetry();
    void OnClickSpecialOffer();
    void OnClickExtraMoveAds();
    void OnClickSkip();
    void OnClickFreeBoost();
    void OnClickClose();

    std::function<void()> onStart;
    Label* txtLevel;
    Node* missionParent;
    std::vector<BoostItemButton*> itemButtons;
    Node* extraMove;
    Button* btnStart;
    Button* btnReplay;
    Button* btnFreeBoost;
    Image* freeBoostIcon;
    Button* specialOffer;
    Label* txtOfferTime;
    std::chrono::seconds offerTime{0};
    bool freeBoost = false;
    int freeBoostItem = 1;  // 1 and 2 a rocket, 3 a bomb, 4 a rainbow

protected:
    void OnShow() override;

private:
    bool starting_ = false;
    bool leaving_ = false;
    bool inVideo_ = false;
    TaskRunner runner_;
};

}  // namespace pomerel
