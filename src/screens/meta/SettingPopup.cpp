#include "screens/meta/SettingPopup.h"

#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Log.h"
#include "foundation/ReducedMotion.h"
#include "foundation/Translate.h"
#include "net/SyncManager.h"
#include "screens/meta/SettingSwitches.h"

namespace pomerel {

namespace {
// The maker's privacy policy (a setting a release may change).
constexpr const char* kPrivacyPolicy = "https://korvanta.example/privacy";
}  // namespace

SettingPopup::SettingPopup() : KelPopup("SettingPopup") {
    // Inside the EU the consent buttons take a row of their own; elsewhere the panel is shorter.
    const bool eu = GameData::IsLocaleInEU();
    const float shift = eu ? 60 : 0;
    rtPaper = BuildFrame(Tr("Settings"), {600, eu ? 850.f : 730.f});
    switches = rtPaper->Create<SettingSwitches>();
    switches->position = {0, 185 + shift};

    // Reduce motion: its caption on the left, a switch like the three above on the right.
    auto* motion = AddText(*rtPaper, "txtReduceMotion", Tr("Reduce motion"), {-70, 75 + shift}, {340, 60}, 32);
    motion->align = TextAlign::Left;
    btnReduceMotion = rtPaper->Create<Button>("btnReduceMotion", "toggle_off");
    btnReduceMotion->size = {120, 64};
    btnReduceMotion->position = {180, 75 + shift};
    btnReduceMotion->AddListener([this] { OnClickReduceMotion(); });
    ShowReduceMotion();

    const float row = -40 + shift;
    auto* leaderboard = AddButton(*rtPaper, "btnLeaderBoard", "button_blue", Tr("Leaderboard"), {-135, row}, {250, 96});
    leaderboard->AddListener([this] { OnClickLeaderBoard(); });
    auto* social = AddButton(*rtPaper, "btnFacebookConnect", "button_blue",
                             SyncManager::Instance().IsLoggedIn() ? Tr("Log out") : Tr("Log in"), {135, row},
                             {250, 96});
    social->AddListener([this] { OnClickFacebookConnect(); });
    auto* credits = AddButton(*rtPaper, "btnSupporters", "button_orange", Tr("Credits"), {0, row - 115}, {250, 96});
    credits->AddListener([this] { OnClickSupporters(); });
    btnGDPRWithdraw = AddButton(*rtPaper, "btnGDPRWithdraw", "button_orange", Tr("Withdraw consent"),
                                {-135, row - 230}, {250, 96});
    // Two words on two lines rather than one line too small to read ("Einwilligung widerrufen").
    static_cast<Label*>(btnGDPRWithdraw->Find("Caption"))->wrap = true;
    btnGDPRWithdraw->AddListener([this] { OnClickGDPRWithdraw(); });
    btnGDPRPolicy = AddButton(*rtPaper, "btnGDPRPolicy", "button_blue", Tr("Privacy"), {135, row - 230}, {250, 96});
    btnGDPRPolicy->AddListener([this] { OnClickPrivacy(); });
    btnGDPRWithdraw->active = btnGDPRPolicy->active = eu;
    auto* ok = AddButton(*rtPaper, "btnOk", "button_green", Tr("OK"), {0, eu ? row - 345 : row - 230}, {260, 96});
    ok->AddListener([this] { OnClickClose(); });
    AddCloseButton(*rtPaper, [this] { OnClickClose(); });
}

void SettingPopup::OnShow() {
    animator.Play("Popup - Setting Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void SettingPopup::OnClickReduceMotion() {
    // Stored at once; each shake, bump and flash reads it when it starts, so the next one is calmer.
    ReducedMotion::Set(!ReducedMotion::IsOn());
    ShowReduceMotion();
}

void SettingPopup::ShowReduceMotion() {
    btnReduceMotion->sprite = ReducedMotion::IsOn() ? "toggle_on" : "toggle_off";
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
