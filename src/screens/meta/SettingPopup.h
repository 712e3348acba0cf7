#pragma once

#include <functional>

#include "screens/meta/KelPopup.h"

namespace pomerel {

class SettingSwitches;

// The settings: music, sounds and vibration, reduce motion (a desktop's own switch), the
// leaderboard, the social login, the credits, and inside the EU the consent withdrawal and the
// privacy policy.
class SettingPopup : public KelPopup {
public:
    SettingPopup();
    std::string TypeName() const override { return "SettingPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickReduceMotion();
    void OnClickLeaderBoard();
    void OnClickFacebookConnect();
    void OnClickSupporters();
    void OnClickGDPRWithdraw();
    void OnClickPrivacy();
    void OnClickClose();
    void Close() override;

    std::function<void()> onClose;
    SettingSwitches* switches;
    Button* btnReduceMotion;
    Button* btnGDPRWithdraw;
    Button* btnGDPRPolicy;
    Node* rtPaper;

protected:
    void OnShow() override;

private:
    void ShowReduceMotion();
};

}  // namespace pomerel
