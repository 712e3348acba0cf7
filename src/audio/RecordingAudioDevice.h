#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioDevice.h"

namespace pomerel {

// The headless device: knows a set of clip names and notes every play with its virtual time and the
// volume it would sound at.  Tests read the notes ("BOMB at 0.4 s, volume 1"); the game without an
// SDL device plays through it silently.
class RecordingAudioDevice : public AudioDevice {
  public:
    struct Play {
        double time;
        std::string name;
        float volume;
    };

    // Knows every clip of the game's sound catalogue.
    RecordingAudioDevice();
    // Knows only the given clips (a test of a missing clip leaves one out).
    RecordingAudioDevice(std::vector<std::string> effects, std::vector<std::string> music);

    std::vector<AudioClip> LoadClips(ClipFolder folder) override;
    void PlayOneShot(const AudioClip& clip) override;
    void SetEffectVolume(float volume) override { effectVolume_ = volume; }
    void PlayMusic(const AudioClip& clip, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override { musicPaused_ = true; }
    void ResumeMusic() override { musicPaused_ = false; }
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }

    // Every effect played, in order.
    const std::vector<Play>& Effects() const { return effects_; }
    // How many times the effect of that name was played.
    int EffectCount(std::string_view name) const;
    // Every music start, in order (the volume is the player's at that moment).
    const std::vector<Play>& MusicStarts() const { return musicStarts_; }

    float EffectVolume() const { return effectVolume_; }
    float MusicVolume() const { return musicVolume_; }
    // The track in the player ("" after a stop), and whether it is sounding.
    const std::string& MusicTrack() const { return musicTrack_; }
    bool MusicLooping() const { return musicLoop_; }
    bool MusicPaused() const { return musicPaused_; }
    bool MusicPlaying() const { return !musicTrack_.empty() && !musicPaused_; }

  private:
    std::vector<std::string> effectNames_;
    std::vector<std::string> musicNames_;
    std::vector<Play> effects_;
    std::vector<Play> musicStarts_;
    float effectVolume_ = 1;
    float musicVolume_ = 1;
    std::string musicTrack_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
};

}  // namespace pomerel
