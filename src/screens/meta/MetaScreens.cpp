/*
 * Connects the screens to the engine and to the game service by name and by callback. Scenes go to
 * the director and popups to PrefabPool as factories, so registering them builds none. The
 * keyboard, automation and panel callbacks capture nothing and look up the current popup or scene
 * whenever they run, so they stay valid across scene changes. This has to run before a scene or
 * popup is requested by one of these names.
 */
#include "screens/meta/MetaScreens.h"

#include "engine/Automation.h"
#include "engine/SceneDirector.h"
#include "net/GameCenterManager.h"
#include "screens/meta/AchievementsPopup.h"
#include "screens/meta/DailyBonusPopup.h"
#include "screens/meta/DemoBoardScene.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/ExitPopup.h"
#include "screens/meta/FBConnectedPopup.h"
#include "screens/meta/GDPRPopup.h"
#include "screens/meta/GalleryScene.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/LeaderboardPopup.h"
#include "screens/meta/RemoveAdsPopup.h"
#include "screens/meta/ReviewPopup.h"
#include "screens/meta/SettingPopup.h"
#include "screens/meta/ShopPopup.h"
#include "screens/meta/ShopSuccessPopup.h"
#include "screens/meta/SpecialOfferPopup.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/SplashScene.h"
#include "screens/meta/StageScene.h"
#include "screens/meta/SupporterPanel.h"
#include "screens/meta/TitleScene.h"

namespace pomerel {

void RegisterMetaScreens() {
    SceneDirector& director = SceneDirector::Instance();
    // These names are the keys by which scenes are requested; SceneRoutes::MapOrTitle, for one,
    // returns "Stage" or "Title", so a renamed key must be changed there too.
    director.RegisterScene("Splash", [] { return std::make_unique<SplashScene>(); });
    director.RegisterScene("Title", [] { return std::make_unique<TitleScene>(); });
    director.RegisterScene("Stage", [] { return std::make_unique<StageScene>(); });
    director.RegisterScene("Game", [] { return std::make_unique<DemoBoardScene>(); });
    director.RegisterScene("Gallery", [] { return std::make_unique<GalleryScene>(); });
    // Keyboard play walks the buttons of the newest popup, or of the scene when none is open.
    director.Keyboard().scope = [] () -> Node* {
        // The count is tested first because back() needs a list that is not empty; the newest
        // popup is the last one.
        if (KelPopup::GetPopupCount() > 0) return KelPopup::Popups().back();
        // This can be null while there is no current scene.
        return SceneDirector::Instance().CurrentScene();
    };
    PrefabPool& prefabs = PrefabPool::Instance();
    prefabs.Register("POPUP_DEMO", [] { return std::make_unique<DemoPopup>(); });
    prefabs.Register("POPUP_EXIT", [] { return std::make_unique<ExitPopup>(); });
    prefabs.Register("POPUP_SHOP", [] { return std::make_unique<ShopPopup>(); });
    prefabs.Register("POPUP_SHOP_SUCCESS", [] { return std::make_unique<ShopSuccessPopup>(); });
    prefabs.Register("POPUP_SPECIAL_OFFER", [] { return std::make_unique<SpecialOfferPopup>(); });
    prefabs.Register("POPUP_REMOVE_ADS", [] { return std::make_unique<RemoveAdsPopup>(); });
    prefabs.Register("POPUP_SETTING", [] { return std::make_unique<SettingPopup>(); });
    prefabs.Register("POPUP_REVIEW", [] { return std::make_unique<ReviewPopup>(); });
    prefabs.Register("POPUP_DAILY_BONUS", [] { return std::make_unique<DailyBonusPopup>(); });
    // One class serves both consent popups; the layout passed here is what tells the two templates
    // apart.
    prefabs.Register("POPUP_GDPR_ACCEPT", [] { return std::make_unique<GDPRPopup>(GDPRPopup::Layout::Accept); });
    prefabs.Register("POPUP_GDPR_WITHDRAW",
                     [] { return std::make_unique<GDPRPopup>(GDPRPopup::Layout::Withdraw); });
    prefabs.Register("POPUP_FB_CONNECTED", [] { return std::make_unique<FBConnectedPopup>(); });
    prefabs.Register("POPUP_KORVANTA_SUPPORTERS", [] { return std::make_unique<Korvanta::SupporterPanel>(); });
    prefabs.Register("POPUP_LEADERBOARD", [] { return std::make_unique<LeaderboardPopup>(); });
    prefabs.Register("POPUP_ACHIEVEMENTS", [] { return std::make_unique<AchievementsPopup>(); });
    // What automation calls "on top": the newest popup by its class, else the scene once nothing
    // covers it (no popup, no scene load, no fade).
    AutomationRunner::TopName() = []() -> std::string {
        const auto& popups = KelPopup::Popups();
        // Popups are tested before loading and fading, so an open popup is reported even while a
        // scene loads or the screen fades.
        if (!popups.empty()) return popups.back()->TypeName();
        SceneDirector& scenes = SceneDirector::Instance();
        // An empty name means that nothing is on top yet, so a script waiting for a scene's name
        // does not match it too early.
        if (scenes.IsLoading() || scenes.CurrentScene() == nullptr) return {};
        // HasInstance comes first, so the indicator is asked about a fade only if it exists.
        if (Indicator::HasInstance() && Indicator::Instance().IsFading()) return {};
        return std::string(scenes.CurrentSceneName());
    };

    // The game service's screens are these panels, over whatever scene is on screen.
    GameCenterManager::PanelOpener() = [](GameCenterManager::Panel panel) {
        Scene* scene = SceneDirector::Instance().CurrentScene();
        // With no scene there is no parent for the panel, so the request is dropped.
        if (scene == nullptr) return;
        // Every panel value other than Leaderboard opens the achievements. The type given to
        // Create must match the class that the named factory builds.
        if (panel == GameCenterManager::Panel::Leaderboard)
            KelPopup::Create<LeaderboardPopup>("POPUP_LEADERBOARD", *scene);
        else
            KelPopup::Create<AchievementsPopup>("POPUP_ACHIEVEMENTS", *scene);
    };
    // Until the settings screen has its buttons, developers reach the panels from automation.
    AutomationScript::RegisterStep("leaderboard", {false, [](const std::string&, std::string&) {
                                                       // The step succeeds as soon as the request is made;
                                                       // it does not wait for the panel, so a script that
                                                       // needs it has to check for it afterwards.
                                                       GameCenterManager::Instance().ShowLeaderBoard();
                                                       return true;
                                                   }});
    AutomationScript::RegisterStep("achievements", {false, [](const std::string&, std::string&) {
                                                        GameCenterManager::Instance().ShowAchievement();
                                                        return true;
                                                    }});
}

}  // namespace pomerel
