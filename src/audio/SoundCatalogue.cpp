/*
 * Holds the fixed table of the game's clips and two ways to read it: the whole table as a span, or
 * one entry by name. The table is built at compile time and never changes, so both hand out views
 * into it instead of copies. RecordingAudioDevice filters it by folder to learn which names it
 * should know, while SdlAudioDevice takes its names from the files on disk. An entry therefore
 * matches a real clip only when its name equals the file name without extension.
 */
#include "audio/SoundCatalogue.h"

#include <array>

namespace pomerel {

namespace {

using C = SoundCharacter;
// Short names for the two folders keep each table row on one line. In the music rows, Music is the
// folder and C::Music the character.
constexpr ClipFolder SFX = ClipFolder::SFX;
constexpr ClipFolder Music = ClipFolder::Music;

// to_array counts the rows itself, so a clip is added by adding a row, with no size to update.
// Names are compared exactly, including case and spaces, as in "Mission Complete". Keep each name
// to one row: Find stops at the first match, and the managers keep the first clip of a name. Rows
// may stand in any order, since readers filter by folder or search by name; the order only decides
// the ids RecordingAudioDevice gives out. Where one clip serves several events, its text lists
// them all.
constexpr std::array kEntries = std::to_array<SoundEntry>({
    // Blocks and power items.
    {"BLOCK", SFX, C::Pop, "a plain group clears and no obstacle was hit"},
    {"ROCKET", SFX, C::Rocket, "a row or column rocket fires"},
    {"ROCKET_C", SFX, C::Rocket, "a cross rocket (two rockets together) fires"},
    {"BOMB", SFX, C::Explosion, "a bomb fires"},
    {"ROCKET_BOMB", SFX, C::Explosion, "a bomb and a rocket fire together"},
    {"GIANT_BOMB", SFX, C::BigExplosion, "two bombs fire together"},
    {"SUPER_BOMB", SFX, C::BigExplosion, "the strongest combination fires"},
    {"RECORD", SFX, C::Sparkle, "a rainbow fires at its colour"},
    {"RECORD_SHORT", SFX, C::Sparkle, "a rainbow fires with no target"},
    {"TRAIL_EFFECT", SFX, C::Whoosh, "a trail flies: boosters, rainbow targets, show time"},
    {"ITEM_COMBINE", SFX, C::PowerUp, "touching items gather for a combination"},
    // Action items.
    {"A_ROCKET", SFX, C::Rocket, "the row or column clear sweeps"},
    {"A_HAMMER_FLY", SFX, C::Whoosh, "the hammer flies in; shuffled blocks fly home"},
    {"A_HAMMER_2", SFX, C::Knock, "the hammer winds up"},
    {"A_HAMMER", SFX, C::Knock, "the hammer strikes"},
    // Obstacles.
    {"BOX", SFX, C::Knock, "a box or broccoli box is hit"},
    {"BOX_METAL", SFX, C::Clang, "a metal box breaks"},
    {"POP_CORN_DIE", SFX, C::Pop, "a balloon bursts"},
    {"BUSH_HIT", SFX, C::Rustle, "a rabbit bush is hit"},
    {"BUSH_RABBIT", SFX, C::Boing, "the rabbit leaves its bush"},
    {"GOLD_STONE_1", SFX, C::Crack, "a chick egg cracks"},
    {"BROOCH", SFX, C::Chime, "a chick hatches, a gold stone or doll is collected"},
    {"GIFT_BOX_HIT", SFX, C::Knock, "a gift box is hit"},
    {"GIFT_BOX", SFX, C::Sparkle, "a gift box opens"},
    {"CLOVER_DIE", SFX, C::Pop, "popcorn pops"},
    {"SEAL_ICE", SFX, C::Crack, "a seal's ice or a toy box part breaks"},
    {"CROWN", SFX, C::Chime, "a seal is freed"},
    {"MOLE", SFX, C::Rustle, "a tree falls"},
    {"SPONGE", SFX, C::Squelch, "a sponge is squeezed"},
    {"BROCOLI", SFX, C::Rustle, "a broccoli box breaks"},
    {"Mission Complete", SFX, C::Fanfare, "a clover is collected"},
    {"GRAPE_BOX_1", SFX, C::Knock, "a grape box part breaks; a carrot box opens or closes"},
    {"GRAPE_BOX_2", SFX, C::Pop, "a grape box or corn can breaks open"},
    {"BUBBLE", SFX, C::Bubble, "a bubble bursts"},
    {"ROPE", SFX, C::Rustle, "a jail's rope is cut"},
    {"METAL_JAIL_1", SFX, C::Clang, "a metal jail is dented"},
    {"METAL_JAIL_2", SFX, C::Clang, "a metal jail breaks; a pistachio shell cracks"},
    {"VINE", SFX, C::Rustle, "a vine is cut or grows"},
    {"CRAB", SFX, C::Chirp, "a crab is hit and sends out bubbles"},
    {"BALLOON_NEST", SFX, C::Chirp, "a balloon nest is hit"},
    {"MOLE_IN", SFX, C::Boing, "a hen is hit and lays"},
    {"GOLD_CARROT", SFX, C::Boing, "an egg rabbit is hit; a mole is caught"},
    {"GOLD_CARROT_OPEN", SFX, C::Boing, "a mole comes up"},
    {"GOLD_CARROT_CLOSE", SFX, C::Boing, "a mole goes down"},
    {"CUCKOO_OPEN", SFX, C::Chirp, "a cuckoo opens"},
    {"CUCKOO_CLOSE", SFX, C::Knock, "a cuckoo closes"},
    {"CUCKOO", SFX, C::Chirp, "a cuckoo is caught"},
    {"CLOVER_WARP", SFX, C::Sparkle, "the clovers move"},
    {"DOLL", SFX, C::Boing, "a jumping rabbit or pistachio is collected"},
    {"RABBIT_JUMP", SFX, C::Boing, "a rabbit climbs"},
    {"FARM_CARROT", SFX, C::Pop, "a carrot is pulled from the farm"},
    {"BLOCK_BASKET_POP", SFX, C::Pop, "a block leaves the basket"},
    {"BLOCK_BASKET_DIE", SFX, C::Knock, "an empty basket breaks"},
    {"EGG_RABBIT", SFX, C::Boing, "a monkey leaves the big tree"},
    {"TREE", SFX, C::Rustle, "the big tree falls"},
    {"MUD_BOTTLE", SFX, C::Crack, "a mud bottle breaks; a carrot box or chameleon is caught"},
    {"MUD", SFX, C::Squelch, "mud is cleared"},
    {"PISTACHIO_1", SFX, C::Crack, "a gold stone cracks"},
    {"EGG_HIT", SFX, C::Squelch, "a paint pot is hit"},
    {"COLOR_CHANGER", SFX, C::Sparkle, "a chameleon changes colour"},
    // Screens.
    {"UI_START_POPUP", SFX, C::PopupOpen, "the pre-level popup opens"},
    {"UI_MISSION_POPUP", SFX, C::Whoosh, "the goals fly in as a level starts"},
    {"UI_COMMON_POPUP", SFX, C::PopupOpen, "any other popup opens"},
    {"UI_FAIL", SFX, C::Fail, "the out-of-moves offer appears"},
    {"UI_CLEAR", SFX, C::Fanfare, "the level is won"},
    {"UI_STAR", SFX, C::Chime, "a star flies into the treasure chest"},
    {"UI_SHOW_TIME", SFX, C::Fanfare, "show time begins"},
    {"UI_OPEN_CHEST", SFX, C::ChestOpen, "the treasure chest opens"},
    {"Popup - Complete Coin", SFX, C::Coin, "coins are counted into the purse"},
    {"UI_BUTTON_1", SFX, C::Click, "a button is pressed"},
    {"UI_BUTTON_2", SFX, C::Click, "a close or back button is pressed"},
    // Music.
    {"BGM", Music, C::Music, "title, level map and level screens"},
    {"Bgm1", Music, C::Music, "menus and the level map"},
    {"Bgm2", Music, C::Music, "a level in play"},
});

}  // namespace

// The span points at static storage, so it stays valid for the whole run and callers may keep it.
std::span<const SoundEntry> SoundCatalogue::All() {
    return kEntries;
}

// Searches from the top, row by row, and matches case: "Bgm1" is found, while "BGM1" gives
// nullptr.
const SoundEntry* SoundCatalogue::Find(std::string_view name) {
    // The loop must bind by reference, because the address returned below has to be that of the
    // table's row and not of a local copy.
    for (const auto& entry : kEntries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace pomerel
