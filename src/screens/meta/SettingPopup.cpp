#include "screens/meta/SettingPopup.h"

#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "foundation/Log.h"
#include "foundation/Translate.h"
#include "net/SyncManager.h"
#include "screens/meta/SettingSwitches.h"

namespace pomerel {

namespace {
// The maker's privacy policy (a setting a release may change).
constexpr const char* kPrivacyPolicy = "https://korvanta.example/privacy";
}  // namespace

SettingPopup::SettingPopup() : KelPopup("SettingPopup") {
    rtPaper = BuildFrame(Tr("Settings"), {600, 760});
    switches = rtPaper->Create<SettingSwitches>();
    switches->position = {0, 200};
    auto* leaderboard = AddButton(*rtPaper, "btnLeaderBoard", "button_blue", Tr("Leaderboard"), {-135, 50}, {250, 96});
    leaderboard->AddListener([this] { OnClickLeaderBoard(); });
    auto* social = AddButton(*rtPaper, "btnFacebookConnect", "button_blue",
                             SyncManager::Instance().IsLoggedIn() ? Tr("Log out") : Tr("Log in"), {135, 50},
                             {250, 96});
    social->AddListener([this] { OnClickFacebookConnect(); });
    auto* credits = AddButton(*rtPaper, "btnSupporters", "button_orange", Tr("Credits"), {0, -70}, {250, 96});
    credits->AddListener([this] { OnClickSupporters(); });
    btnGDPRWithdraw = AddButton(*rtPaper, "btnGDPRWithdraw", "button_orange", Tr("Withdraw consent"), {-135, -190},
                                {250, 96});
    btnGDPRWithdraw->AddListener([this] { OnClickGDPRWithdraw(); });
    btnGDPRPolicy = AddButton(*rtPaper, "btnGDPRPolicy", "button_blue", Tr("Privacy"), {135, -190}, {250, 96});
    btnGDPRPolicy->AddListener([this] { OnClickPrivacy(); });
    auto* ok = AddButton(*rtPaper, "btnOk", "button_green", Tr("OK"), {0, -300}, {260, 96});
    ok->AddListener([this] { OnClickClose(); });
    AddCloseButton(*rtPaper, [this] { OnClickClose(); });
    // Consent is asked only inside the EU: elsewhere its two buttons go and the panel is shorter.
    if (!GameData::IsLocaleInEU()) {
        btnGDPRWithdraw->active = btnGDPRPolicy->active = false;
        rtPaper->size.y = 640;
        switches->position.y = 140;
        leaderboard->position.y = social->position.y = -10;
        credits->position.y = -125;
        ok->position.y = -235;
    }
}

void SettingPopup::OnShow() {
    animator.Play("Popup - Setting Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void SettingPopup::OnClickLeaderBoard() {
    // A desktop has no platform leaderboard.
    Log::Error("Leaderboard : not on this platform");
}

void SettingPopup::OnClickFacebookConnect() {
    SyncManager& sync = SyncManager::Instance();
    if (sync.IsLoggedIn()) {
        sync.Logout();
        return;
    }
    WeakNode<SettingPopup> self(this);
    sync.Login([self](bool ok) {
        SettingPopup* popup = self.Get();
        if (popup && ok && SyncManager::Instance().IsLoggedIn())
            KelPopup::Create<KelPopup>("POPUP_FB_CONNECTED", *popup->Parent());
    });
}

void SettingPopup::OnClickSupporters() {
    KelPopup::Create<KelPopup>("POPUP_KORVANTA_SUPPORTERS", *Parent());
}

void SettingPopup::OnClickGDPRWithdraw() {
    KelPopup::Create<KelPopup>("POPUP_GDPR_WITHDRAW", *Parent());
}

void SettingPopup::OnClickPrivacy() {
    Log::Error(Log::Text("Open page : ", kPrivacyPolicy));
}

void SettingPopup::OnClickClose() {
    if (IsClosed() || animator.IsPlaying("Popup - Setting Close")) return;
    PlayClose("Popup - Setting Close");
}

void SettingPopup::Close() {
    if (IsClosed()) return;
    if (auto done = std::move(onClose)) done();
    KelPopup::Close();
}

}  // namespace pomerel
