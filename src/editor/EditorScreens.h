#pragma once

namespace pomerel {

// Makes the level editor the level screen's editor (its editing mode opens the editor's level list
// or the editor kept from before a test play), registers the list's template and the developer
// scene "Editor" (the level screen in editing mode), and the administrators' popup of the title
// (its button shows only for an administrator).  Call after RegisterGameScreens.
void RegisterEditorScreens();

}  // namespace pomerel
