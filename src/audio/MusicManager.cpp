/*
 * Keeps one looping track on the audio device and moves its volume by timed fades. Play and Stop
 * hand a target to FadeTo, which runs FadeStep at once; each step then schedules the next, a frame
 * later, until the target is reached. The fades share one generation counter, so raising it makes
 * a step still waiting give up.
 */
#include "audio/MusicManager.h"

#include <algorithm>

#include "audio/AudioDevice.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"

namespace pomerel {

MusicManager::MusicManager() : audioSource(AudioDevice::CurrentShared()) {
    for (auto& clip : audioSource->LoadClips(ClipFolder::Music)) {
        // With two clips of one name, emplace keeps the first and ignores the second.
        audioClips.emplace(clip.name, clip);
    }
    const bool on = SettingsStore::Current().GetInt(SettingKeys::IS_MUSIC_ON, 1) == 1;
    volume = on ? kVolumeScale : 0.0f;
    // A device starts at a volume of its own (1 in RecordingAudioDevice); sending playerVolume
    // makes the two agree before the first fade.
    audioSource->SetMusicVolume(playerVolume);
    switchListener = GameData::OnMusicVolumeChanged.Subscribe([this](float value) { SetVolumn(value); });
}

MusicManager::~MusicManager() {
    *alive = false;
}

void MusicManager::Play(std::string_view name) {
    const auto found = audioClips.find(std::string(name));
    if (found == audioClips.end()) {
        if (reportedMissing.emplace(name).second) Log::Error(Log::Text("No audio clip : ", name));
        return;
    }
    StopFade();
    currentTrack = found->first;
    fadedOut = false;
    audioSource->PlayMusic(found->second, true);
    FadeTo(volume, kFadeInSeconds);
}

void MusicManager::Stop(bool withFade) {
    if (!withFade) {
        StopFade();
        audioSource->StopMusic();
        currentTrack.clear();
        fadedOut = false;
        return;
    }
    fadedOut = true;
    if (playerVolume > 0) FadeTo(0, kFadeOutSeconds);
}

void MusicManager::Pause() {
    audioSource->PauseMusic();
}

void MusicManager::Resume() {
    audioSource->ResumeMusic();
}

void MusicManager::SetVolumn(float value) {
    volume = value * kVolumeScale;
    // A track faded out on leaving a screen stays silent; the next Play fades in to the new volume.
    if (fadedOut) return;
    StopFade();
    SetPlayerVolume(volume);
}

void MusicManager::FadeTo(float target, double seconds) {
    const uint64_t fade = ++fadeGeneration;
    fadeFrom = playerVolume;
    fadeTarget = target;
    fadeStart = Timeline::Main().Now();
    fadeLength = seconds;
    FadeStep(fade);
}

// One step a frame, linear in time, ending exactly on the target.
void MusicManager::FadeStep(uint64_t fade) {
    const double elapsed = Timeline::Main().Now() - fadeStart;
    // A length of 0 goes straight to the target instead of dividing by zero.
    const double t = fadeLength > 0 ? std::clamp(elapsed / fadeLength, 0.0, 1.0) : 1.0;
    if (t >= 1.0 - 1e-9) {
        SetPlayerVolume(fadeTarget);
        return;
    }
    // Halfway through a fade from 0 to 0.3, t is 0.5 and the player is set to 0.15.
    SetPlayerVolume(fadeFrom + static_cast<float>(t) * (fadeTarget - fadeFrom));
    std::weak_ptr<bool> token = alive;
    After(Timeline::kFrame, [this, token, fade] {
        // The token is tested first because reading fadeGeneration needs a manager that still
        // exists.
        if (token.expired() || fade != fadeGeneration) return;
        FadeStep(fade);
    });
}

void MusicManager::SetPlayerVolume(float value) {
    playerVolume = value;
    audioSource->SetMusicVolume(value);
}

}  // namespace pomerel
