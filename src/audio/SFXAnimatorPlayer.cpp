/*
 * Passes a clip name to SFXManager with zero delay, marked chainable.
 */
#include "audio/SFXAnimatorPlayer.h"

#include "audio/SFXManager.h"

namespace pomerel {

void SFXAnimatorPlayer::PlaySound(std::string_view filename) {
    SFXManager::Instance().PlayEffect(filename, 0, true);
}

}  // namespace pomerel
