/*
 * Takes the engine down step by step; the HasInstance checks keep it from creating a director or
 * tween manager just to empty it.
 */
#include "engine/Shutdown.h"

#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "foundation/SingletonRegistry.h"
#include "foundation/Timeline.h"

namespace pomerel {

void ShutDownEngine() {
    if (SceneDirector::HasInstance()) SceneDirector::Instance().UnloadAll();
    if (TweenManager::HasInstance()) TweenManager::Instance().KillAll();
    SingletonRegistry::DestroyAll();
    Timeline::ResetMain();
}

}  // namespace pomerel
