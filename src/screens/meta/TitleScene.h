#pragma once

#include <functional>
#include <vector>

#include "foundation/EventChannel.h"
#include "foundation/TaskRunner.h"
#include "screens/meta/MetaScene.h"

namespace pomerel {

class Button;
class KelPopup;
class Label;

// The title screen, the hub between start-up, the level map and the level screen: the player's
// level and coins, play (the next level, or the map when it is on or every level is done), the map,
// the social login, the shop, the settings and a coin video.  It signs in again when the social
// login is still valid, opens the daily bonus when it is due and asks for data consent until given.
class TitleScene : public MetaScene {
public:
    TitleScene() : MetaScene("Title") {}
    void Build() override;
    void OnEnter() override;

    void OnClickStart();
    void OnClickStageList();
    void OnClickLogin();
    void OnClickShop();
    void OnClickSetting();
    void OnClickRewardAds();
    void OnClickAdmin();

    // Whether the player is an administrator (the administrators' button shows only then); the
    // program that has the account's services sets it.
    static std::function<bool()>& IsAdmin();

    // Writes the level, coins and the administrators' button from the stored data.
    void Refresh();

    // The layout.
    Node* uiParent = nullptr;
    Node* adsPivot = nullptr;
    Node* popupParent = nullptr;
    Label* txtUserLevel = nullptr;
    Label* txtUserCoin = nullptr;
    Button* btnAdmin = nullptr;
    Node* rtUserCoin = nullptr;  // where flying coins land

protected:
    void OnBack() override;

private:
    void RefreshCoins();
    // Opens a template over the title; the coin label is rewritten when it has gone.
    KelPopup* OpenPopup(std::string_view templateName, bool refreshCoinsAfter);
    // An interstitial at the main placement, then the fade to `scene` (whatever the ad did).
    void FadeAfterInterstitial(std::string scene);
    void FlyCoins(int count);
    Task coRefreshCoinsWhenClosed(WeakNode<Node> popup);

    std::vector<Subscription> subscriptions_;
    TaskRunner runner_;
};

}  // namespace pomerel
