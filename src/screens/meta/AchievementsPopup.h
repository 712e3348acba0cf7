#pragma once

#include <memory>
#include <vector>

#include "net/GameCenterManager.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Label;

// The achievements panel: the twenty level achievements, a gold star for each one reached and an
// empty one for the rest, and how many are reached.  It asks the game service when shown.
class AchievementsPopup : public KelPopup {
public:
    AchievementsPopup();
    std::string TypeName() const override { return "AchievementsPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickClose();

    void Fill(bool ok, const std::vector<GameCenterManager::Achievement>& achievements);

protected:
    void OnShow() override;

private:
    Node* frame_ = nullptr;
    Label* status_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel
