#pragma once

#include <array>
#include <functional>

#include "foundation/Enums.h"
#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

// Once a day from the title: the seven days of the cycle with today's reward to claim as it is or
// doubled for a video, and ten coins for a video of their own.  Today's reward is credited once, when
// the popup closes (btnClose, shown after a claim); the back key does nothing.
class DailyBonusPopup : public KelPopup {
public:
    DailyBonusPopup();
    std::string TypeName() const override { return "DailyBonusPopup"; }
    void OnBackButtonPressed() override {}

    void OnClickClaim();
    void OnClickDouble();
    void OnClickRewardAds();
    void OnClickClose();

    std::function<void()> onClose;
    int Day() const { return day_; }
    int Value() const { return value_; }

protected:
    void OnShow() override;

private:
    void Claimed(bool doubled);

    std::array<Image*, 7> days_{};
    std::array<Node*, 7> checkMarks_{};
    std::array<Label*, 7> rewards_{};
    Label* txtUserCoin_ = nullptr;
    Button* btnClaim_ = nullptr;
    Button* btnDouble_ = nullptr;
    Button* btnRewardCoin_ = nullptr;
    Button* btnClose_ = nullptr;
    int day_ = 1;
    ChestItemType itemType_ = ChestItemType::Coin;
    int value_ = 0;
    bool credited_ = false;
};

}  // namespace pomerel
