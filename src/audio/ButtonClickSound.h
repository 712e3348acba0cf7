#pragma once

#include "foundation/Enums.h"
#include "foundation/EventChannel.h"

namespace pomerel {

// Gives a button its click sound.  Buttons live in the engine, which knows nothing of sound: a click
// raises the engine's channel with the button's sound type, and the app keeps one listener that
// turns it into SFXManager::PlayButtonEffect for the whole run.
//
//     Subscription clicks = ButtonClickSound::Listen(Button::OnClickSound);
class ButtonClickSound {
  public:
    ButtonSoundType buttonSoundType = ButtonSoundType::Default;

    // The click on the object this sound sits on: it sounds when the object has no button, or its
    // button is enabled.
    void OnClick(bool hasButton, bool buttonEnabled) const;

    // Plays the click of every sound type raised on the channel, while the subscription lives.
    [[nodiscard]] static Subscription Listen(EventChannel<ButtonSoundType>& clicks);
};

}  // namespace pomerel
