#pragma once

#include "engine/Button.h"

namespace pomerel {

// The music, sound-effect and vibration switches of the pause and settings popups: each shows its
// stored setting and turns it over when tapped.
class SettingSwitches : public Node {
public:
    SettingSwitches();
    void OnClickMusic();
    void OnClickSFX();
    void OnClickVibration();
    // Shows each stored setting.
    void Refresh();

    Button* btnBGM;
    Button* btnSFX;
    Button* btnVibe;
};

}  // namespace pomerel
