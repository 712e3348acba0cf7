#pragma once

#include <string_view>

namespace pomerel {

// The sound hook of animation clips: an animation event names an effect, which plays at once and
// may repeat at once (chainable), so a clip that rings on every frame of a loop is never cut.
class SFXAnimatorPlayer {
  public:
    static void PlaySound(std::string_view filename);
};

}  // namespace pomerel
