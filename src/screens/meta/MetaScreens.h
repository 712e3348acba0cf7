#pragma once

namespace pomerel {

// Registers the four scenes ("Splash", "Title", "Stage", "Game") and the templates of this folder
// with the director and the template pool.  The screens of later work replace the placeholders by
// registering their own scenes under the same names.
void RegisterMetaScreens();

}  // namespace pomerel
