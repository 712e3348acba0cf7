#include "audio/SFXManager.h"

#include <algorithm>

#include "audio/AudioDevice.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"

namespace pomerel {

SFXManager::SFXManager() : audioSource(AudioDevice::CurrentShared()) {
    for (auto& clip : audioSource->LoadClips(ClipFolder::SFX)) {
        audioClips.emplace(clip.name, clip);
    }
    // The stored switch, read straight from the store so the effects sound right before any screen
    // has touched the player data; later switches arrive on the player data's channel.
    const bool on = SettingsStore::Current().GetInt(SettingKeys::IS_SOUND_FX_ON, 1) == 1;
    SetVolumn(on ? 1.0f : 0.0f);
    switchListener = GameData::OnSoundFxVolumeChanged.Subscribe([this](float value) { SetVolumn(value); });
}

SFXManager::~SFXManager() {
    *alive = false;
}

void SFXManager::PlayEffect(std::string_view name, double delay, bool isChainable) {
    const auto found = audioClips.find(std::string(name));
    if (found == audioClips.end()) {
        ReportMissing(name);
        return;
    }
    PlayEffect(found->second, delay, isChainable);
}

void SFXManager::PlayEffect(const AudioClip& clip, double delay, bool isChainable) {
    // A delay of 0 still waits for the next frame, so every request of one frame meets the same hold.
    const double wait = std::max(delay, Timeline::kFrame);
    std::weak_ptr<bool> token = alive;
    After(wait, [this, token, clip, isChainable] {
        if (token.expired()) return;
        Play(clip, isChainable);
    });
}

void SFXManager::Play(const AudioClip& clip, bool isChainable) {
    if (IsHeld(clip.name)) return;
    audioSource->PlayOneShot(clip);
    // A chainable play holds and releases at once: it never blocks the next request.
    if (isChainable) return;
    playingClips.push_back(clip.name);
    std::weak_ptr<bool> token = alive;
    After(kHoldSeconds, [this, token, name = clip.name] {
        if (token.expired()) return;
        const auto held = std::find(playingClips.begin(), playingClips.end(), name);
        if (held != playingClips.end()) playingClips.erase(held);
    });
}

void SFXManager::PlayButtonEffect(ButtonSoundType type) {
    std::string_view name;
    switch (type) {
        case ButtonSoundType::Default:
            name = Define::SFX_BUTTON_DEFAULT;
            break;
        case ButtonSoundType::Close:
            name = Define::SFX_BUTTON_CLOSE;
            break;
        default:
            return;
    }
    const auto found = audioClips.find(std::string(name));
    if (found == audioClips.end()) {
        ReportMissing(name);
        return;
    }
    audioSource->PlayOneShot(found->second);
}

void SFXManager::SetVolumn(float value) {
    volume = value;
    audioSource->SetEffectVolume(value);
}

bool SFXManager::IsHeld(std::string_view name) const {
    return std::find(playingClips.begin(), playingClips.end(), name) != playingClips.end();
}

void SFXManager::ReportMissing(std::string_view name) {
    // Twenty blocks asking for a missing clip would fill the log; the name is worth one line.
    if (reportedMissing.emplace(name).second) Log::Error(Log::Text("No audio clip : ", name));
}

}  // namespace pomerel
