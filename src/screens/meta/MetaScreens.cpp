#include "screens/meta/MetaScreens.h"

#include "engine/SceneDirector.h"
#include "screens/meta/DailyBonusPopup.h"
#include "screens/meta/DemoBoardScene.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/FBConnectedPopup.h"
#include "screens/meta/GDPRPopup.h"
#include "screens/meta/GalleryScene.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/SplashScene.h"
#include "screens/meta/StageScene.h"
#include "screens/meta/SupporterPanel.h"
#include "screens/meta/TitleScene.h"

namespace pomerel {

void RegisterMetaScreens() {
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Splash", [] { return std::make_unique<SplashScene>(); });
    director.RegisterScene("Title", [] { return std::make_unique<TitleScene>(); });
    director.RegisterScene("Stage", [] { return std::make_unique<StageScene>(); });
    director.RegisterScene("Game", [] { return std::make_unique<DemoBoardScene>(); });
    director.RegisterScene("Gallery", [] { return std::make_unique<GalleryScene>(); });
    // Keyboard play walks the buttons of the newest popup, or of the scene when none is open.
    director.Keyboard().scope = [] () -> Node* {
        if (KelPopup::GetPopupCount() > 0) return KelPopup::Popups().back();
        return SceneDirector::Instance().CurrentScene();
    };
    PrefabPool& prefabs = PrefabPool::Instance();
    prefabs.Register("POPUP_DEMO", [] { return std::make_unique<DemoPopup>(); });
    prefabs.Register("POPUP_QUIT", [] { return std::make_unique<QuitPopup>(); });
    prefabs.Register("POPUP_DAILY_BONUS", [] { return std::make_unique<DailyBonusPopup>(); });
    prefabs.Register("POPUP_GDPR_ACCEPT", [] { return std::make_unique<GDPRPopup>(GDPRPopup::Layout::Accept); });
    prefabs.Register("POPUP_GDPR_WITHDRAW",
                     [] { return std::make_unique<GDPRPopup>(GDPRPopup::Layout::Withdraw); });
    prefabs.Register("POPUP_FB_CONNECTED", [] { return std::make_unique<FBConnectedPopup>(); });
    prefabs.Register("POPUP_KORVANTA_SUPPORTERS", [] { return std::make_unique<Korvanta::SupporterPanel>(); });
}

}  // namespace pomerel
