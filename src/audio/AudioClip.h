#pragma once

#include <string>
#include <string_view>

namespace pomerel {

// Where a clip lives: effects under "Sounds/SFX/", music tracks under "Sounds/Music/".
enum class ClipFolder { SFX, Music };

constexpr std::string_view FolderPath(ClipFolder folder) {
    return folder == ClipFolder::SFX ? "Sounds/SFX/" : "Sounds/Music/";
}

// A loaded sound, known to the game by its file name without extension ("BOMB", "BGM").  `id` is the
// device's own handle; `length` is in seconds (0 when the device does not know it).
struct AudioClip {
    std::string name;
    int id = -1;
    double length = 0;
};

}  // namespace pomerel
