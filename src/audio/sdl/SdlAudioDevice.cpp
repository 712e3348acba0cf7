#include "audio/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "foundation/Log.h"

namespace pomerel {

namespace {
constexpr int kVoices = 32;

// Scales 0 to 1 onto the mixer's whole steps: with a maximum of 128, 0.3 gives 38.4, rounded to
// 38. Values outside the range are clamped first.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool IsClipFile(const std::filesystem::path& path) {
    const auto ext = path.extension().string();
    return ext == ".wav" || ext == ".ogg";
}
// The mixer's own file loader leaks its file handle when the file is not a sound; closing the handle
// here keeps a broken file from costing anything.
Mix_Chunk* LoadChunk(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    // The mixer converts a clip to the output's format in a buffer sized for the widest step of
    // the conversion (a mono clip for stereo output through floats: four times the clip) and keeps
    // that whole buffer; the clip needs only its converted length, half of it here.
    if (chunk != nullptr && chunk->allocated != 0 && chunk->alen > 0) {
        if (auto* tight = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = tight;
    }
    return chunk;
}

// The clip's length in seconds without converting it for the output, or a negative number when the
// file is no sound.  A WAV file's samples are only read; another kind is decoded once and let go.
double ClipSeconds(const std::filesystem::path& file) {
    if (file.extension() == ".wav") {
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        if (SDL_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1, &spec, &samples, &bytes) == nullptr) {
            return -1;
        }
        SDL_FreeWAV(samples);
        const int frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        return frame > 0 && spec.freq > 0 ? static_cast<double>(bytes) / (frame * spec.freq) : 0;
    }
    Mix_Chunk* chunk = LoadChunk(file);
    if (chunk == nullptr) return -1;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const int frame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const double seconds = frame > 0 && freq > 0 ? static_cast<double>(chunk->alen) / (frame * freq) : 0;
    Mix_FreeChunk(chunk);
    return seconds;
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path resourceFolder) : folder_(std::move(resourceFolder)) {
    open_ = Open();
}

std::filesystem::path SdlAudioDevice::DefaultResourceFolder() {
    return POMEREL_GENERATED_RESOURCES;
}

bool SdlAudioDevice::Open() {
    auto tryOpen = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        // Undoing the init and the flag lets the second attempt start afresh, and keeps the
        // destructor from quitting the subsystem twice.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    };
    if (!tryOpen()) {
        Log::Error(Log::Text("No sound output (", SDL_GetError(), "); playing silently"));
        // SDL reads this hint when audio starts, so it has to be set before the retry.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            Log::Error(Log::Text("No silent sound output either: ", SDL_GetError()));
            return false;
        }
    }
    Mix_AllocateChannels(kVoices);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Effect& effect : effects_) {
        if (effect.chunk) Mix_FreeChunk(effect.chunk);
    }
    for (Mix_Music* track : tracks_) {
        if (track) Mix_FreeMusic(track);
    }
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<AudioClip> SdlAudioDevice::LoadClips(ClipFolder folder) {
    const auto dir = folder_ / FolderPath(folder);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (item.is_regular_file() && IsClipFile(item.path())) files.push_back(item.path());
    }
    if (ec) Log::Error(Log::Text("No sound folder ", dir.string(), " (", ec.message(), ")"));
    std::sort(files.begin(), files.end());

    std::vector<AudioClip> clips;
    for (const auto& file : files) {
        AudioClip clip{file.stem().string(), -1, 0};
        if (open_ && folder == ClipFolder::SFX) {
            // Checked and timed now, converted for the output the first time it plays.
            const double seconds = ClipSeconds(file);
            if (seconds < 0) {
                Log::Error(Log::Text("Cannot load sound ", file.string(), ": ", SDL_GetError()));
                continue;
            }
            clip.length = seconds;
            clip.id = static_cast<int>(effects_.size());
            effects_.push_back({file, nullptr, false});
        } else if (open_) {
            Mix_Music* track = Mix_LoadMUS(file.string().c_str());
            if (!track) {
                Log::Error(Log::Text("Cannot load music ", file.string(), ": ", Mix_GetError()));
                continue;
            }
            clip.id = static_cast<int>(tracks_.size());
            tracks_.push_back(track);
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

void SdlAudioDevice::PlayOneShot(const AudioClip& clip) {
    if (!open_ || clip.id < 0 || clip.id >= static_cast<int>(effects_.size())) return;
    Effect& effect = effects_[static_cast<size_t>(clip.id)];
    if (effect.chunk == nullptr) {
        if (effect.broken) return;
        effect.chunk = LoadChunk(effect.file);
        if (effect.chunk == nullptr) {
            Log::Error(Log::Text("Cannot load sound ", effect.file.string(), ": ", Mix_GetError()));
            effect.broken = true;  // said once, then silent
            return;
        }
    }
    // With every voice busy the effect is dropped: the ones already sounding are louder news.
    Mix_PlayChannel(-1, effect.chunk, 0);
}

size_t SdlAudioDevice::ConvertedEffects() const {
    return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                             [](const Effect& effect) { return effect.chunk != nullptr; }));
}

void SdlAudioDevice::SetEffectVolume(float volume) {
    if (open_) Mix_Volume(-1, MixerVolume(volume));
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
    if (!open_ || clip.id < 0 || clip.id >= static_cast<int>(tracks_.size())) return;
    // The mixer takes -1 as looping without end and 1 as playing once.
    if (Mix_PlayMusic(tracks_[static_cast<size_t>(clip.id)], loop ? -1 : 1) != 0) {
        Log::Error(Log::Text("Cannot play music ", clip.name, ": ", Mix_GetError()));
        return;
    }
    Mix_ResumeMusic();  // a new track plays even when the one before was paused
}

void SdlAudioDevice::StopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudioDevice::PauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioDevice::ResumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace pomerel
