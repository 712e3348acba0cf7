#pragma once

#include "board/Item.h"

namespace pomerel {

// An ordinary coloured block or a power item (rocket, bomb, rainbow).
class SolidBlock : public Item {
public:
    explicit SolidBlock(ItemType type = ItemType::None) : itemType(type) {}
    // A copy for a forked board (no picture, no board).
    SolidBlock(const SolidBlock&) = default;

    // None for an ordinary block; a combination kind only while connected items fire together.
    ItemType itemType;
    // Which match hint the block shows (ordinary blocks only).
    ItemType hintType = ItemType::None;
    // Already claimed by a firing: nothing else may claim it.
    bool WillDestroy = false;
    float BreakDelay = 0;
    // Where the block stands in its board's list of blocks (-1 when not listed), so the board takes
    // it out without a search.
    int listIndex = -1;

    bool IsItem() const { return itemType != ItemType::None; }
    PieceKind Kind() const override;
    int Score() const override;
    void SetColor(int colorIndex) override;
    void SetMatchHint(ItemType hint);
    void AnimateNothing() override;

    // Counts the block for the goal of its colour (and the score) now, and takes its picture away
    // after `delay`.
    void Die(float delay, bool flyAnim);
    // After `delay`: the break effect and sound of the block's kind, then the block is removed
    // (an ordinary block dies at that moment, counting for its goal).
    void AnimateBreak(float delay, bool isShort);
    void AnimateDisappear(float delay);
    void ShowConnectedParticle() { View().SetConnected(true); }
    void HideConnectedParticle() { View().SetConnected(false); }
};

}  // namespace pomerel
