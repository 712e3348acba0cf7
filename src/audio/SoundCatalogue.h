#pragma once

#include <span>
#include <string_view>

#include "audio/AudioClip.h"

namespace pomerel {

// What a clip sounds like.  The sound generator (tools/sfxgen) shapes each clip by its character, so
// a pop sounds like a pop and a coin like a coin; the game itself only uses the names.
enum class SoundCharacter {
    Click,         // a short dry tick of a button
    Pop,           // a round bubbly pop
    Bubble,        // a wet rising bloop
    Whoosh,        // air rushing past
    Rocket,        // a fizzing launch that flies off
    Explosion,     // a boom with a noisy tail
    BigExplosion,  // a long deep boom with rumble
    Coin,          // two bright metallic pings
    Fanfare,       // a rising major arpeggio and chord
    Fail,          // a falling, sagging phrase
    Chime,         // a bell-like ding
    Sparkle,       // a shimmer of quick high notes
    Knock,         // wood or cardboard struck
    Clang,         // metal struck, ringing
    Crack,         // something brittle breaking
    Squelch,       // mud or a sponge squeezed
    Rustle,        // leaves and twigs
    Boing,         // a springy jump
    Chirp,         // a small creature's call
    PowerUp,       // a rising sweep that charges up
    PopupOpen,     // a soft swish up into view
    ChestOpen,     // a creak, then a sparkle
    Music,         // a looping background tune
};

// Which sounds belong together: a family is heard at one loudness, so that no block is louder than
// another and a button never drowns a blast.  The generator balances each clip to its family's level.
enum class SoundFamily {
    Blocks,       // groups clearing and the power items firing
    ActionItems,  // the hammer and the row and column clears
    Obstacles,    // every obstacle's hits and ends
    Interface,    // buttons, popups, stars and coins
    Jingles,      // a level won or lost, show time, the treasure chest
    Music,        // the background tracks
};

// One clip the game asks for by name, where it lives, what it sounds like and when it is heard.
struct SoundEntry {
    std::string_view name;
    ClipFolder folder;
    SoundFamily family;
    SoundCharacter character;
    std::string_view heardWhen;
};

// Every clip name the game asks for, effects and music: the names the board, the items, the
// obstacles and the screens pass to SFXManager and MusicManager.  The generator writes one file per
// entry, and a test checks that each name is there, so no request falls on a missing clip.
class SoundCatalogue {
  public:
    static std::span<const SoundEntry> All();
    // The entry of that name, or nullptr.
    static const SoundEntry* Find(std::string_view name);
    // The family's name as the loudness table prints it ("Blocks", "Jingles", ...).
    static std::string_view FamilyName(SoundFamily family);
};

}  // namespace pomerel
