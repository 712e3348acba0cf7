#pragma once

#include <string>

#include "engine/Automation.h"
#include "engine/HeadlessRenderer.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "foundation/Timeline.h"

namespace pomerel::test {

// Runs an automation script as the app does, a frame of 1/60 s at a time, drawing each frame
// headless, first loading `firstScene` when one is named.  Returns the failed steps.
inline int PlayScript(const std::string& text, std::string firstScene, HeadlessRenderer& renderer,
                      int maxFrames = 3000) {
    SceneDirector& director = SceneDirector::Instance();
    if (!firstScene.empty()) director.LoadScene(std::move(firstScene));
    AutomationRunner runner(AutomationScript::Parse(text), director, {nullptr, nullptr});
    for (int frame = 0; frame < maxFrames; ++frame) {
        Timeline::Main().AdvanceBy(Timeline::kFrame);
        TweenManager::Instance().Update();
        director.Draw(renderer);
        if (!runner.Update(Timeline::kFrame) && runner.Finished()) break;
    }
    return runner.Failures();
}

}  // namespace pomerel::test
