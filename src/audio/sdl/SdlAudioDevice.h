#pragma once

#include <filesystem>
#include <vector>

#include "audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pomerel {

// Sound playback through SDL2_mixer.  Clips are files under `resourceFolder`: effects in
// "Sounds/SFX/", music in "Sounds/Music/", each known by its file name without extension (.wav or
// .ogg).  Effects are checked and timed when listed, converted for the output the first time each
// plays and then kept in memory (a screen hears a handful of the game's seventy), and mixed over 32
// voices; music streams from its file.
// When the machine has no sound output the device opens SDL's silent driver, so the game and its
// timing run the same, without sound.
class SdlAudioDevice : public AudioDevice {
  public:
    explicit SdlAudioDevice(std::filesystem::path resourceFolder = DefaultResourceFolder());
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The folder the build writes the synthesised clips into (it holds "Sounds/").
    static std::filesystem::path DefaultResourceFolder();

    // Whether an output (real or silent) is open.  Closed, clips are still listed so the managers
    // know every name, but nothing plays.
    bool IsOpen() const { return open_; }

    std::vector<AudioClip> LoadClips(ClipFolder folder) override;
    void PlayOneShot(const AudioClip& clip) override;
    void SetEffectVolume(float volume) override;
    void PlayMusic(const AudioClip& clip, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    // How many effects have played and are held converted.
    size_t ConvertedEffects() const;

  private:
    bool Open();

    std::filesystem::path folder_;
    bool open_ = false;
    bool subsystem_ = false;
    struct Effect {
        std::filesystem::path file;
        Mix_Chunk* chunk = nullptr;  // converted at its first play
        bool broken = false;         // the mixer could not convert it
    };
    std::vector<Effect> effects_;    // by clip id
    std::vector<Mix_Music*> tracks_;  // by clip id
};

}  // namespace pomerel
