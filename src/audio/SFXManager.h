#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "audio/AudioClip.h"
#include "foundation/Enums.h"
#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

class AudioDevice;

// Plays the game's short effects by clip name.  When many pieces ask for one effect at once (twenty
// blocks breaking in one frame), a hold keeps it from stacking: a clip played without the chainable
// flag sounds at most once per 0.18 s.
//
//     SFXManager::Instance().PlayEffect("BOMB", 0.4);                // once per 0.18 s at most
//     SFXManager::Instance().PlayEffect("FARM_CARROT", delay, true); // may repeat at once
class SFXManager : public KelSingleton<SFXManager> {
  public:
    // How long a non-chainable play keeps its clip from playing again.
    static constexpr double kHoldSeconds = 0.18;

    // Plays the effect `delay` seconds from now (at the next frame at the earliest) unless its clip is
    // held then.  A name with no clip logs "No audio clip : NAME" (once per name) and plays nothing.
    void PlayEffect(std::string_view name, double delay = 0, bool isChainable = false);
    // The same for a clip at hand.
    void PlayEffect(const AudioClip& clip, double delay = 0, bool isChainable = false);
    // A button's click: "UI_BUTTON_1" for Default, "UI_BUTTON_2" for Close; at once, never held.
    void PlayButtonEffect(ButtonSoundType type);
    // 1 sounds, 0 silences; effects still go through the hold when silent.
    void SetVolumn(float value);

    float Volume() const { return volume; }
    bool HasClip(std::string_view name) const { return audioClips.contains(std::string(name)); }
    bool IsHeld(std::string_view name) const;

    ~SFXManager();

  private:
    friend class KelSingleton<SFXManager>;
    SFXManager();

    void Play(const AudioClip& clip, bool isChainable);
    void ReportMissing(std::string_view name);

    std::shared_ptr<AudioDevice> audioSource;
    std::unordered_map<std::string, AudioClip> audioClips;
    std::vector<std::string> playingClips;  // clips held: a play of one of these is skipped
    float volume = 1;
    std::unordered_set<std::string> reportedMissing;
    Subscription switchListener;
    // Delayed plays and releases check this, so none runs after the manager has gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace pomerel
