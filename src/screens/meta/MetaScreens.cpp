#include "screens/meta/MetaScreens.h"

#include "engine/SceneDirector.h"
#include "screens/meta/DailyBonusPopup.h"
#include "screens/meta/DemoBoardScene.h"
#include "screens/meta/DemoPopup.h"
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
}

}  // namespace pomerel
