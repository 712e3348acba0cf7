#pragma once

#include <vector>

#include "net/GameCenterManager.h"
#include "screens/meta/GameServicePanel.h"

namespace pomerel {

// The achievements panel: the twenty level achievements, a gold star for each one reached and an
// empty one for the rest, and how many are reached.  It asks the game service when shown.
class AchievementsPopup : public GameServicePanel {
public:
    AchievementsPopup();
    std::string TypeName() const override { return "AchievementsPopup"; }

    void Fill(bool ok, const std::vector<GameCenterManager::Achievement>& achievements);

protected:
    void Load() override;
};

}  // namespace pomerel
