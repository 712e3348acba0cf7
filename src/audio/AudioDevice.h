#pragma once

#include <memory>
#include <vector>

#include "audio/AudioClip.h"

namespace pomerel {

// What the sound managers need of the platform's sound playback: clips loaded by folder, one-shot
// effects that overlap each other at one shared volume, and one music player.  The SDL2_mixer device
// plays them; the recording device notes them with their virtual time for tests and headless runs.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Every clip of the folder, each under its file name without extension.
    virtual std::vector<AudioClip> LoadClips(ClipFolder folder) = 0;

    // Effects: each play runs to its end, overlapping any other effect.
    virtual void PlayOneShot(const AudioClip& clip) = 0;
    // 0 silences every effect, including those still sounding; 1 is full volume.
    virtual void SetEffectVolume(float volume) = 0;

    // Music: one player holding one track.  Playing a track replaces the one before and starts it
    // from the beginning, also when the player was paused.
    virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;

    // The device the sound managers play through.  Until the app installs its SDL device, a recording
    // device that knows every clip name of the game serves, so headless runs sound nothing and log
    // nothing.  Tests start each case with a fresh one.
    static AudioDevice& Current();
    static std::shared_ptr<AudioDevice> CurrentShared();
    // Installs the device used by managers created from now on; nullptr goes back to the default.
    static void Install(std::shared_ptr<AudioDevice> device);
};

}  // namespace pomerel
