#pragma once

#include <memory>

#include "net/GameCenterManager.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Label;

// The leaderboard panel: the ten highest levels unlocked among the players, and the player's own
// place under them when it is lower.  It asks the game service when shown and fills in as the
// answer arrives.
class LeaderboardPopup : public KelPopup {
public:
    LeaderboardPopup();
    std::string TypeName() const override { return "LeaderboardPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickClose();

    // Lists the board (what the service answered; `ok` false when it could not be asked).
    void Fill(bool ok, const GameCenterManager::Leaderboard& board);

    static constexpr int kRowCount = 10;

protected:
    void OnShow() override;

private:
    void AddRow(const GameCenterManager::LeaderboardLine& line, float y);

    Node* frame_ = nullptr;
    Label* status_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel
