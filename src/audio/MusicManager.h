#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "audio/AudioClip.h"
#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

class AudioDevice;

// Plays the one background track.  A new track fades in over 0.3 s; leaving a screen fades the track
// out over 1 s and lets it run on silently until the next Play.  Tracks loop.
class MusicManager : public KelSingleton<MusicManager> {
  public:
    // Music never plays louder than this share of full volume.
    static constexpr float kVolumeScale = 0.3f;
    static constexpr double kFadeInSeconds = 0.3;
    static constexpr double kFadeOutSeconds = 1.0;

    // Starts the track from its beginning and fades to the music volume from wherever the player's
    // volume was.  A name with no clip logs "No audio clip : NAME" (once per name).
    void Play(std::string_view name);
    // Without fade the player stops at once; with fade it goes silent over 1 s and keeps running.
    void Stop(bool withFade);
    void Pause();
    void Resume();
    // 1 for music on, 0 for off; the music volume is value × 0.3.
    void SetVolumn(float value);

    // The volume a playing track fades to, and the player's volume now.
    float Volume() const { return volume; }
    float PlayerVolume() const { return playerVolume; }
    const std::string& CurrentTrack() const { return currentTrack; }

    ~MusicManager();

  private:
    friend class KelSingleton<MusicManager>;
    MusicManager();

    void FadeTo(float target, double seconds);
    void FadeStep(uint64_t fade);
    void SetPlayerVolume(float value);
    void StopFade() { ++fadeGeneration; }

    std::shared_ptr<AudioDevice> audioSource;
    std::unordered_map<std::string, AudioClip> audioClips;
    float volume = kVolumeScale;
    float playerVolume = 0;  // the player starts silent: the first track fades in like every other
    std::string currentTrack;
    bool fadedOut = false;  // stopped with fade: silent until the next Play, whatever the switch says
    // The running fade: a step of an older fade finds the generation moved on and stops.
    uint64_t fadeGeneration = 0;
    float fadeFrom = 0;
    float fadeTarget = 0;
    double fadeStart = 0;
    double fadeLength = 0;
    std::unordered_set<std::string> reportedMissing;
    Subscription switchListener;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace pomerel
