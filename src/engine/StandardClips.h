#pragma once

namespace pomerel {

class ClipLibrary;

// The animation states every template shares: popups opening and closing, the scene fade, and the
// pieces' "Nothing" and "Disappear".  Screens register states of their own beside these.
void RegisterStandardClips(ClipLibrary& library);

}  // namespace pomerel
