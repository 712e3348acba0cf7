#pragma once

#include "net/GameCenterManager.h"
#include "screens/meta/GameServicePanel.h"

namespace pomerel {

// The leaderboard panel: the ten highest levels unlocked among the players, and the player's own
// place under them when it is lower.  It asks the game service when shown and fills in as the
// answer arrives.
class LeaderboardPopup : public GameServicePanel {
public:
    LeaderboardPopup();
    std::string TypeName() const override { return "LeaderboardPopup"; }

    // Lists the board (what the service answered; `ok` false when it could not be asked).
    void Fill(bool ok, const GameCenterManager::Leaderboard& board);

    static constexpr int kRowCount = 10;

protected:
    void Load() override;

private:
    void AddRow(const GameCenterManager::LeaderboardLine& line, float y);
};

}  // namespace pomerel
