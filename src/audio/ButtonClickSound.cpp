/*
 * A direct click and a channel subscription both end in SFXManager::PlayButtonEffect, with the
 * manager fetched at each click rather than when listening starts.
 */
#include "audio/ButtonClickSound.h"

#include "audio/SFXManager.h"

namespace pomerel {

void ButtonClickSound::OnClick(bool hasButton, bool buttonEnabled) const {
    if (hasButton && !buttonEnabled) return;
    SFXManager::Instance().PlayButtonEffect(buttonSoundType);
}

Subscription ButtonClickSound::Listen(EventChannel<ButtonSoundType>& clicks) {
    return clicks.Subscribe([](ButtonSoundType type) { SFXManager::Instance().PlayButtonEffect(type); });
}

}  // namespace pomerel
