/*
 * Takes the place of real playback by writing down each play with the main timeline's time. Play
 * calls add notes and update the music state, which can then be read back; volume calls set the
 * level that later plays copy into their notes.
 */
#include "audio/RecordingAudioDevice.h"

#include <algorithm>

#include "audio/SoundCatalogue.h"
#include "foundation/Timeline.h"

namespace pomerel {

namespace {
// Lengths are not known headless; half a second is the length of a typical effect.
constexpr double kAssumedLength = 0.5;

std::vector<std::string> CatalogueNames(ClipFolder folder) {
    std::vector<std::string> names;
    for (const auto& entry : SoundCatalogue::All()) {
        if (entry.folder == folder) names.emplace_back(entry.name);
    }
    return names;
}
}  // namespace

RecordingAudioDevice::RecordingAudioDevice()
    : RecordingAudioDevice(CatalogueNames(ClipFolder::SFX), CatalogueNames(ClipFolder::Music)) {}

RecordingAudioDevice::RecordingAudioDevice(std::vector<std::string> effects, std::vector<std::string> music)
    : effectNames_(std::move(effects)), musicNames_(std::move(music)) {}

std::vector<AudioClip> RecordingAudioDevice::LoadClips(ClipFolder folder) {
    const auto& names = folder == ClipFolder::SFX ? effectNames_ : musicNames_;
    std::vector<AudioClip> clips;
    for (size_t i = 0; i < names.size(); ++i) {
        // The id is the position in this folder's list, so an effect and a track may share one:
        // with the full catalogue, BLOCK and BGM both get 0.
        clips.push_back({names[i], static_cast<int>(i), kAssumedLength});
    }
    return clips;
}

void RecordingAudioDevice::PlayOneShot(const AudioClip& clip) {
    effects_.push_back({Timeline::Main().Now(), clip.name, effectVolume_});
}

void RecordingAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
    musicTrack_ = clip.name;
    musicLoop_ = loop;
    musicPaused_ = false;
    // Under MusicManager this volume is the level the fade-in starts from, not the one it reaches,
    // because the track starts before the fade does.
    musicStarts_.push_back({Timeline::Main().Now(), clip.name, musicVolume_});
}

void RecordingAudioDevice::StopMusic() {
    musicTrack_.clear();
    musicPaused_ = false;
}

int RecordingAudioDevice::EffectCount(std::string_view name) const {
    return static_cast<int>(
        std::count_if(effects_.begin(), effects_.end(), [&](const Play& p) { return p.name == name; }));
}

}  // namespace pomerel
