/*
 * Plays clips through SDL_mixer from the sound files in a resource folder. The constructor opens
 * the output, falling back to SDL's dummy driver, and open_ then guards the calls into the mixer.
 * LoadClips loads the files and gives each clip an id, which is its index in chunks_ for effects
 * or tracks_ for music; the play calls use that id to find the sound again. Clips must therefore
 * be loaded here before they can be played here, and the device owns the loaded sounds until it is
 * destroyed.
 */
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

// The comparison is case-sensitive, so a file ending in ".WAV" is passed over.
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
    return chunk;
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
    // Sounds are freed after playback has halted and before the mixer closes.
    for (Mix_Chunk* chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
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
    // With an error code passed in, a missing folder gives an empty loop rather than an exception,
    // and is logged below.
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (item.is_regular_file() && IsClipFile(item.path())) files.push_back(item.path());
    }
    if (ec) Log::Error(Log::Text("No sound folder ", dir.string(), " (", ec.message(), ")"));
    // Directory order is unspecified; sorting makes the ids and the clip order repeatable.
    std::sort(files.begin(), files.end());

    std::vector<AudioClip> clips;
    for (const auto& file : files) {
        // When no output is open the clip keeps id -1: its name is still known to the managers,
        // and the play calls ignore it.
        AudioClip clip{file.stem().string(), -1, 0};
        if (open_ && folder == ClipFolder::SFX) {
            Mix_Chunk* chunk = LoadChunk(file);
            if (!chunk) {
                Log::Error(Log::Text("Cannot load sound ", file.string(), ": ", Mix_GetError()));
                continue;
            }
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
            // Bytes divided by bytes per second: at 44100 Hz, stereo, 16 bits, 88200 bytes last
            // 0.5 s.
            if (freq > 0 && channels > 0 && bytes > 0)
                clip.length = static_cast<double>(chunk->alen) / (freq * channels * bytes);
            // The size before the push is the new chunk's index; a failed file takes no id.
            clip.id = static_cast<int>(chunks_.size());
            chunks_.push_back(chunk);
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
    if (!open_ || clip.id < 0 || clip.id >= static_cast<int>(chunks_.size())) return;
    // With every voice busy the effect is dropped: the ones already sounding are louder news.
    Mix_PlayChannel(-1, chunks_[static_cast<size_t>(clip.id)], 0);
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
