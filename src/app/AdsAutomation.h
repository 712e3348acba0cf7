#pragma once

namespace pomerel {

// The developers' automation steps that ask for ads before the screens that ask for them exist:
// "video" (logs "automation video: rewarded" or "…: not rewarded"), "interstitial Main|Game|Back"
// (logs "…: shown" or "…: not shown") and "native" (shows the preloaded native ad for 3 s).
void RegisterAdsAutomationSteps();

}  // namespace pomerel
