#include "screens/meta/MetaScreens.h"

#include "engine/Automation.h"
#include "engine/SceneDirector.h"
#include "net/GameCenterManager.h"
#include "screens/meta/AchievementsPopup.h"
#include "screens/meta/DailyBonusPopup.h"
#include "screens/meta/DemoBoardScene.h"
#include "screens/meta/DemoPopup.h"
#include "screens/meta/LeaderboardPopup.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/SplashScene.h"
#include "screens/meta/StageScene.h"
#include "screens/meta/TitleScene.h"

namespace pomerel {

void RegisterMetaScreens() {
    SceneDirector& director = SceneDirector::Instance();
    director.RegisterScene("Splash", [] { return std::make_unique<SplashScene>(); });
    director.RegisterScene("Title", [] { return std::make_unique<TitleScene>(); });
    director.RegisterScene("Stage", [] { return std::make_unique<StageScene>(); });
    director.RegisterScene("Game", [] { return std::make_unique<DemoBoardScene>(); });
    PrefabPool& prefabs = PrefabPool::Instance();
    prefabs.Register("POPUP_DEMO", [] { return std::make_unique<DemoPopup>(); });
    prefabs.Register("POPUP_QUIT", [] { return std::make_unique<QuitPopup>(); });
    prefabs.Register("POPUP_DAILY_BONUS", [] { return std::make_unique<DailyBonusPopup>(); });
    prefabs.Register("POPUP_LEADERBOARD", [] { return std::make_unique<LeaderboardPopup>(); });
    prefabs.Register("POPUP_ACHIEVEMENTS", [] { return std::make_unique<AchievementsPopup>(); });

    // The game service's screens are these panels, over whatever scene is on screen.
    GameCenterManager::PanelOpener() = [](GameCenterManager::Panel panel) {
        Scene* scene = SceneDirector::Instance().CurrentScene();
        if (scene == nullptr) return;
        if (panel == GameCenterManager::Panel::Leaderboard)
            KelPopup::Create<LeaderboardPopup>("POPUP_LEADERBOARD", *scene);
        else
            KelPopup::Create<AchievementsPopup>("POPUP_ACHIEVEMENTS", *scene);
    };
    // Until the settings screen has its buttons, developers reach the panels from automation.
    AutomationScript::RegisterStep("leaderboard", {false, [](const std::string&, std::string&) {
                                                       GameCenterManager::Instance().ShowLeaderBoard();
                                                       return true;
                                                   }});
    AutomationScript::RegisterStep("achievements", {false, [](const std::string&, std::string&) {
                                                        GameCenterManager::Instance().ShowAchievement();
                                                        return true;
                                                    }});
}

}  // namespace pomerel
