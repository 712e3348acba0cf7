/*
 * Pairs each shared enumeration, which gives its members fixed 32-bit numbers, with a table of the
 * members' texts. NameOf, EnumFromName and IsDefined walk these tables row by row, so a member
 * without a row would have no name, could not be read from text and would count as undefined.
 * Adding a member therefore takes two edits: the enumerator, and its row with the array's count
 * raised to match.
 */
#pragma once

// The game's shared enumerations.  Numbers are part of the stored and sent formats: never renumber.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

namespace pomerel {

// What a solid block on the board is.  5..10 exist only while connected items fire together.
enum class ItemType : int32_t {
    None = 0,
    RocketH = 1,
    RocketV = 2,
    Bomb = 3,
    Rainbow = 4,
    RocketC = 5,
    GiantBomb = 6,
    RocketBomb = 7,
    RainbowRocket = 8,
    RainbowBomb = 9,
    SuperBomb = 10,
};

// The player's consumable items: 1..4 action items used in a level, 5..7 boosters chosen before it.
enum class UserItemType : int32_t {
    None = 0,
    Hammer = 1,
    Horizontal = 2,
    Vertical = 3,
    Shuffle = 4,
    BoostRocket = 5,
    BoostBomb = 6,
    BoostRainbow = 7,
};

enum class GameState : int32_t { None = 0, Playing = 1, Win = 2, Lose = 3 };

enum class ItemButtonState : int32_t { Default = 0, Active = 1, Inactive = 2, Lock = 3 };

// Treasure-chest rewards.  Member 5 is spelled with three o's and keeps that spelling as text.
enum class ChestItemType : int32_t {
    // Numbers 1..7 line up with UserItemType (ActionShuffle and Shuffle are both 4), but 0 is Coin
    // here and None there, so a conversion by number must treat 0 apart.
    Coin = 0,
    ActionHammer = 1,
    ActionHorizontal = 2,
    ActionVertical = 3,
    ActionShuffle = 4,
    BooostRocket = 5,
    BoostBomb = 6,
    BoostRainbow = 7,
};

enum class ButtonSoundType : int32_t { Default = 0, Close = 1 };

// There is no None member: a value-initialised SceneName is Splash.
enum class SceneName : int32_t { Splash = 0, Title = 1, Main = 2, Game = 3 };

// A place in a 3 x 3 neighbourhood, numbered like an upside-down telephone keypad.
enum class Direction : int32_t {
    // Members 1..9 run left to right, then bottom to top: (n - 1) % 3 is the column and (n - 1) /
    // 3 the row from the bottom, so Right = 6 gives column 2, row 1. Opposite places add up to 10,
    // as LeftBottom 1 and RightTop 9 do. None has no place and must be kept out of this
    // arithmetic.
    None = 0,
    LeftBottom = 1,
    Bottom = 2,
    RightBottom = 3,
    Left = 4,
    Center = 5,
    Right = 6,
    LeftTop = 7,
    Top = 8,
    RightTop = 9,
};

// The shape drawn in one of the nine pieces of a cell's outline; None hides the piece.
enum class Border : int32_t {
    // Values up to 8 follow Direction's order, one lower: Direction::Left is 4 and OuterLeft is 3,
    // and the two None members, 0 and -1, keep the same step.
    None = -1,
    // Zero is a real shape, so a value-initialised Border is not hidden; hiding needs an explicit
    // None.
    OuterLeftBottom = 0,
    OuterBottom = 1,
    OuterRightBottom = 2,
    OuterLeft = 3,
    Center = 4,
    OuterRight = 5,
    OuterLeftTop = 6,
    OuterTop = 7,
    OuterRightTop = 8,
    // From here on the shapes have no Direction counterpart: the highest Direction, 9, maps to 8.
    LeftBottomRightTop = 9,
    LeftTopRightBottom = 10,
    InnerRightTop = 11,
    InnerLeftTop = 12,
    InnerRightBottom = 13,
    InnerLeftBottom = 14,
};

// What damages a piece (the board's Item::HitType).
enum class HitType : int32_t { None = 0, Around = 1, Self = 2, ItemOnly = 3 };

// How a piece leaves the board (the board's Item::ClearType).
enum class ClearType : int32_t { None = 0, Hit = 1, OpenHit = 2, ColorCollect = 3, FallDown = 4 };

// The array's count is written by hand. A row too many fails to compile, but a row too few
// compiles and leaves a last row with member 0 and an empty name, which EnumFromName would match
// for an empty text.
template <>
struct EnumNames<ItemType> {
    // The combined kinds 5..10 have rows too, so IsDefined accepts them and EnumFromName reads
    // them; a caller that wants only 0..4 must check that itself.
    static constexpr std::array<std::pair<ItemType, std::string_view>, 11> table{{
        {ItemType::None, "None"},
        {ItemType::RocketH, "RocketH"},
        {ItemType::RocketV, "RocketV"},
        {ItemType::Bomb, "Bomb"},
        {ItemType::Rainbow, "Rainbow"},
        {ItemType::RocketC, "RocketC"},
        {ItemType::GiantBomb, "GiantBomb"},
        {ItemType::RocketBomb, "RocketBomb"},
        {ItemType::RainbowRocket, "RainbowRocket"},
        {ItemType::RainbowBomb, "RainbowBomb"},
        {ItemType::SuperBomb, "SuperBomb"},
    }};
};

template <>
struct EnumNames<UserItemType> {
    // Action items are plain "Hammer" here but "ActionHammer" in ChestItemType, so their texts
    // cannot be swapped between the two tables.
    static constexpr std::array<std::pair<UserItemType, std::string_view>, 8> table{{
        {UserItemType::None, "None"},
        {UserItemType::Hammer, "Hammer"},
        {UserItemType::Horizontal, "Horizontal"},
        {UserItemType::Vertical, "Vertical"},
        {UserItemType::Shuffle, "Shuffle"},
        {UserItemType::BoostRocket, "BoostRocket"},
        {UserItemType::BoostBomb, "BoostBomb"},
        {UserItemType::BoostRainbow, "BoostRainbow"},
    }};
};

template <>
struct EnumNames<GameState> {
    static constexpr std::array<std::pair<GameState, std::string_view>, 4> table{{
        {GameState::None, "None"},
        {GameState::Playing, "Playing"},
        {GameState::Win, "Win"},
        {GameState::Lose, "Lose"},
    }};
};

template <>
struct EnumNames<ItemButtonState> {
    // "Default" is a ButtonSoundType name as well, so a text has a meaning only together with the
    // enumeration passed as the template argument.
    static constexpr std::array<std::pair<ItemButtonState, std::string_view>, 4> table{{
        {ItemButtonState::Default, "Default"},
        {ItemButtonState::Active, "Active"},
        {ItemButtonState::Inactive, "Inactive"},
        {ItemButtonState::Lock, "Lock"},
    }};
};

template <>
struct EnumNames<ChestItemType> {
    // Matching is exact: "BooostRocket" is found here, while "BoostRocket" gives nullopt although
    // UserItemType knows it.
    static constexpr std::array<std::pair<ChestItemType, std::string_view>, 8> table{{
        {ChestItemType::Coin, "Coin"},
        {ChestItemType::ActionHammer, "ActionHammer"},
        {ChestItemType::ActionHorizontal, "ActionHorizontal"},
        {ChestItemType::ActionVertical, "ActionVertical"},
        {ChestItemType::ActionShuffle, "ActionShuffle"},
        {ChestItemType::BooostRocket, "BooostRocket"},
        {ChestItemType::BoostBomb, "BoostBomb"},
        {ChestItemType::BoostRainbow, "BoostRainbow"},
    }};
};

template <>
struct EnumNames<ButtonSoundType> {
    static constexpr std::array<std::pair<ButtonSoundType, std::string_view>, 2> table{{
        {ButtonSoundType::Default, "Default"},
        {ButtonSoundType::Close, "Close"},
    }};
};

template <>
struct EnumNames<SceneName> {
    static constexpr std::array<std::pair<SceneName, std::string_view>, 4> table{{
        {SceneName::Splash, "Splash"},
        {SceneName::Title, "Title"},
        {SceneName::Main, "Main"},
        {SceneName::Game, "Game"},
    }};
};

template <>
struct EnumNames<Direction> {
    static constexpr std::array<std::pair<Direction, std::string_view>, 10> table{{
        {Direction::None, "None"},
        {Direction::LeftBottom, "LeftBottom"},
        {Direction::Bottom, "Bottom"},
        {Direction::RightBottom, "RightBottom"},
        {Direction::Left, "Left"},
        {Direction::Center, "Center"},
        {Direction::Right, "Right"},
        {Direction::LeftTop, "LeftTop"},
        {Direction::Top, "Top"},
        {Direction::RightTop, "RightTop"},
    }};
};

template <>
struct EnumNames<Border> {
    // The first row holds -1, so a row's index is one more than its member's number; lookups must
    // compare members, as NameOf does, and not index by value.
    static constexpr std::array<std::pair<Border, std::string_view>, 16> table{{
        {Border::None, "None"},
        {Border::OuterLeftBottom, "OuterLeftBottom"},
        {Border::OuterBottom, "OuterBottom"},
        {Border::OuterRightBottom, "OuterRightBottom"},
        {Border::OuterLeft, "OuterLeft"},
        {Border::Center, "Center"},
        {Border::OuterRight, "OuterRight"},
        {Border::OuterLeftTop, "OuterLeftTop"},
        {Border::OuterTop, "OuterTop"},
        {Border::OuterRightTop, "OuterRightTop"},
        {Border::LeftBottomRightTop, "LeftBottomRightTop"},
        {Border::LeftTopRightBottom, "LeftTopRightBottom"},
        {Border::InnerRightTop, "InnerRightTop"},
        {Border::InnerLeftTop, "InnerLeftTop"},
        {Border::InnerRightBottom, "InnerRightBottom"},
        {Border::InnerLeftBottom, "InnerLeftBottom"},
    }};
};

template <>
struct EnumNames<HitType> {
    // None has a row like the others, so IsDefined(HitType::None) is true; test for None
    // separately where a real hit is required.
    static constexpr std::array<std::pair<HitType, std::string_view>, 4> table{{
        {HitType::None, "None"},
        {HitType::Around, "Around"},
        {HitType::Self, "Self"},
        {HitType::ItemOnly, "ItemOnly"},
    }};
};

template <>
struct EnumNames<ClearType> {
    static constexpr std::array<std::pair<ClearType, std::string_view>, 5> table{{
        {ClearType::None, "None"},
        {ClearType::Hit, "Hit"},
        {ClearType::OpenHit, "OpenHit"},
        {ClearType::ColorCollect, "ColorCollect"},
        {ClearType::FallDown, "FallDown"},
    }};
};

}  // namespace pomerel
