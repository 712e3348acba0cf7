/*
 * Holds the fixed table of sound clips and answers questions about it: the whole list, one row by
 * name, and the printable name of a family. Each row ties a clip name to its folder, its loudness
 * family, the character of its sound and the moment it is heard. The table is built at compile
 * time and never changes, so the lookups share no mutable state and can be called in any order.
 * What they hand out are views and pointers into static data, which stay valid for the whole run
 * and are not the caller's to free.
 */
#include "audio/SoundCatalogue.h"

#include <array>

namespace pomerel {

namespace {

using C = SoundCharacter;
using F = SoundFamily;
// These two shorten the folder column. The plain Music here is the ClipFolder value; F::Music and
// C::Music in the same rows are different types, and scoped enums keep the three from being mixed
// up.
constexpr ClipFolder SFX = ClipFolder::SFX;
constexpr ClipFolder Music = ClipFolder::Music;

// std::to_array takes the size from the rows, so adding a clip means adding one row and no count
// to update. Columns follow the field order of SoundEntry: name, folder, family, character,
// heardWhen. Swapping family and character fails to compile, but swapping the two strings does
// not. Go by the last column rather than the name when choosing a clip: "CLOVER_DIE" is the
// popcorn and "POP_CORN_DIE" is a balloon. Keep names unique, since a second row with the same
// name would be listed by All() but never reached by Find().
constexpr std::array kEntries = std::to_array<SoundEntry>({
    // Blocks and power items.
    {"BLOCK", SFX, F::Blocks, C::Pop, "a plain group clears and no obstacle was hit"},
    {"ROCKET", SFX, F::Blocks, C::Rocket, "a row or column rocket fires"},
    {"ROCKET_C", SFX, F::Blocks, C::Rocket, "a cross rocket (two rockets together) fires"},
    {"BOMB", SFX, F::Blocks, C::Explosion, "a bomb fires"},
    {"ROCKET_BOMB", SFX, F::Blocks, C::Explosion, "a bomb and a rocket fire together"},
    {"GIANT_BOMB", SFX, F::Blocks, C::BigExplosion, "two bombs fire together"},
    {"SUPER_BOMB", SFX, F::Blocks, C::BigExplosion, "the strongest combination fires"},
    {"RECORD", SFX, F::Blocks, C::Sparkle, "a rainbow fires at its colour"},
    {"RECORD_SHORT", SFX, F::Blocks, C::Sparkle, "a rainbow fires with no target"},
    {"TRAIL_EFFECT", SFX, F::Blocks, C::Whoosh, "a trail flies: boosters, rainbow targets, show time"},
    {"ITEM_COMBINE", SFX, F::Blocks, C::PowerUp, "touching items gather for a combination"},
    // Action items.
    {"A_ROCKET", SFX, F::ActionItems, C::Rocket, "the row or column clear sweeps"},
    {"A_HAMMER_FLY", SFX, F::ActionItems, C::Whoosh, "the hammer flies in; shuffled blocks fly home"},
    {"A_HAMMER_2", SFX, F::ActionItems, C::Knock, "the hammer winds up"},
    {"A_HAMMER", SFX, F::ActionItems, C::Knock, "the hammer strikes"},
    // Obstacles.
    {"BOX", SFX, F::Obstacles, C::Knock, "a box or broccoli box is hit"},
    {"BOX_METAL", SFX, F::Obstacles, C::Clang, "a metal box breaks"},
    {"POP_CORN_DIE", SFX, F::Obstacles, C::Pop, "a balloon bursts"},
    {"BUSH_HIT", SFX, F::Obstacles, C::Rustle, "a rabbit bush is hit"},
    {"BUSH_RABBIT", SFX, F::Obstacles, C::Boing, "the rabbit leaves its bush"},
    {"GOLD_STONE_1", SFX, F::Obstacles, C::Crack, "a chick egg cracks"},
    {"BROOCH", SFX, F::Obstacles, C::Chime, "a chick hatches, a gold stone or doll is collected"},
    {"GIFT_BOX_HIT", SFX, F::Obstacles, C::Knock, "a gift box is hit"},
    {"GIFT_BOX", SFX, F::Obstacles, C::Sparkle, "a gift box opens"},
    {"CLOVER_DIE", SFX, F::Obstacles, C::Pop, "popcorn pops"},
    {"SEAL_ICE", SFX, F::Obstacles, C::Crack, "a seal's ice or a toy box part breaks"},
    {"CROWN", SFX, F::Obstacles, C::Chime, "a seal is freed"},
    {"MOLE", SFX, F::Obstacles, C::Rustle, "a tree falls"},
    {"SPONGE", SFX, F::Obstacles, C::Squelch, "a sponge is squeezed"},
    {"BROCOLI", SFX, F::Obstacles, C::Rustle, "a broccoli box breaks"},
    {"Mission Complete", SFX, F::Obstacles, C::Fanfare, "a clover is collected"},
    {"GRAPE_BOX_1", SFX, F::Obstacles, C::Knock, "a grape box part breaks; a carrot box opens or closes"},
    {"GRAPE_BOX_2", SFX, F::Obstacles, C::Pop, "a grape box or corn can breaks open"},
    {"BUBBLE", SFX, F::Obstacles, C::Bubble, "a bubble bursts"},
    {"ROPE", SFX, F::Obstacles, C::Rustle, "a jail's rope is cut"},
    {"METAL_JAIL_1", SFX, F::Obstacles, C::Clang, "a metal jail is dented"},
    {"METAL_JAIL_2", SFX, F::Obstacles, C::Clang, "a metal jail breaks; a pistachio shell cracks"},
    {"VINE", SFX, F::Obstacles, C::Rustle, "a vine is cut or grows"},
    {"CRAB", SFX, F::Obstacles, C::Chirp, "a crab is hit and sends out bubbles"},
    {"BALLOON_NEST", SFX, F::Obstacles, C::Chirp, "a balloon nest is hit"},
    {"MOLE_IN", SFX, F::Obstacles, C::Boing, "a hen is hit and lays"},
    {"GOLD_CARROT", SFX, F::Obstacles, C::Boing, "an egg rabbit is hit; a mole is caught"},
    {"GOLD_CARROT_OPEN", SFX, F::Obstacles, C::Boing, "a mole comes up"},
    {"GOLD_CARROT_CLOSE", SFX, F::Obstacles, C::Boing, "a mole goes down"},
    {"CUCKOO_OPEN", SFX, F::Obstacles, C::Chirp, "a cuckoo opens"},
    {"CUCKOO_CLOSE", SFX, F::Obstacles, C::Knock, "a cuckoo closes"},
    {"CUCKOO", SFX, F::Obstacles, C::Chirp, "a cuckoo is caught"},
    {"CLOVER_WARP", SFX, F::Obstacles, C::Sparkle, "the clovers move"},
    {"DOLL", SFX, F::Obstacles, C::Boing, "a jumping rabbit or pistachio is collected"},
    {"RABBIT_JUMP", SFX, F::Obstacles, C::Boing, "a rabbit climbs"},
    {"FARM_CARROT", SFX, F::Obstacles, C::Pop, "a carrot is pulled from the farm"},
    {"BLOCK_BASKET_POP", SFX, F::Obstacles, C::Pop, "a block leaves the basket"},
    {"BLOCK_BASKET_DIE", SFX, F::Obstacles, C::Knock, "an empty basket breaks"},
    {"EGG_RABBIT", SFX, F::Obstacles, C::Boing, "a monkey leaves the big tree"},
    {"TREE", SFX, F::Obstacles, C::Rustle, "the big tree falls"},
    {"MUD_BOTTLE", SFX, F::Obstacles, C::Crack, "a mud bottle breaks; a carrot box or chameleon is caught"},
    {"MUD", SFX, F::Obstacles, C::Squelch, "mud is cleared"},
    {"PISTACHIO_1", SFX, F::Obstacles, C::Crack, "a gold stone cracks"},
    {"EGG_HIT", SFX, F::Obstacles, C::Squelch, "a paint pot is hit"},
    {"COLOR_CHANGER", SFX, F::Obstacles, C::Sparkle, "a chameleon changes colour"},
    // Screens: the interface's sounds, and the jingles that mark a level's turns (won, lost, show
    // time, the chest).
    {"UI_START_POPUP", SFX, F::Interface, C::PopupOpen, "the pre-level popup opens"},
    {"UI_MISSION_POPUP", SFX, F::Interface, C::Whoosh, "the goals fly in as a level starts"},
    {"UI_COMMON_POPUP", SFX, F::Interface, C::PopupOpen, "any other popup opens"},
    {"UI_FAIL", SFX, F::Jingles, C::Fail, "the out-of-moves offer appears"},
    {"UI_CLEAR", SFX, F::Jingles, C::Fanfare, "the level is won"},
    {"UI_STAR", SFX, F::Interface, C::Chime, "a star flies into the treasure chest"},
    {"UI_SHOW_TIME", SFX, F::Jingles, C::Fanfare, "show time begins"},
    {"UI_OPEN_CHEST", SFX, F::Jingles, C::ChestOpen, "the treasure chest opens"},
    {"Popup - Complete Coin", SFX, F::Interface, C::Coin, "coins are counted into the purse"},
    {"UI_BUTTON_1", SFX, F::Interface, C::Click, "a button is pressed"},
    {"UI_BUTTON_2", SFX, F::Interface, C::Click, "a close or back button is pressed"},
    // Music.
    {"BGM", Music, F::Music, C::Music, "title, level map and level screens"},
    {"Bgm1", Music, F::Music, C::Music, "menus and the level map"},
    {"Bgm2", Music, F::Music, C::Music, "a level in play"},
});

}  // namespace

// The array converts to a span without copying, so callers see the rows in table order.
std::span<const SoundEntry> SoundCatalogue::All() {
    return kEntries;
}

// A linear search from the top that stops at the first match.
const SoundEntry* SoundCatalogue::Find(std::string_view name) {
    // The loop variable must stay a reference: with a copy, the address returned below would point
    // at a local that is gone once the function returns.
    for (const auto& entry : kEntries) {
        // The whole name must match, case and spaces included. "ROCKET_C" passes over the "ROCKET"
        // row because the lengths differ, and "bgm" does not find "BGM".
        if (entry.name == name) return &entry;
    }
    // Reached for an unknown or empty name, so callers must test the pointer before reading
    // through it.
    return nullptr;
}

std::string_view SoundCatalogue::FamilyName(SoundFamily family) {
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a family is added.
    switch (family) {
        case SoundFamily::Blocks: return "Blocks";
        case SoundFamily::ActionItems: return "ActionItems";
        case SoundFamily::Obstacles: return "Obstacles";
        case SoundFamily::Interface: return "Interface";
        case SoundFamily::Jingles: return "Jingles";
        case SoundFamily::Music: return "Music";
    }
    // Only a value outside the enumerators gets here, such as 6 cast to SoundFamily, whose six
    // values run from 0 to 5.
    return "?";
}

}  // namespace pomerel
