/*
 * Gives a block its points, sprite and ending, with itemType choosing the case. ColorIndex picks
 * the sprite colour and also serves as the goal number when an ordinary block dies. AnimateBreak
 * sends effects and sounds to the presenter it reaches through context, then has the picture
 * removed, or for an ordinary block goes through Die so that the goal is counted too.
 */
#include "board/SolidBlock.h"

#include "board/BoardPresenter.h"
#include "foundation/EnumNames.h"

namespace pomerel {

PieceKind SolidBlock::Kind() const {
    return {PieceKind::Layer::Block, static_cast<int>(itemType), NameOf(itemType), {1, 1}};
}

// An ordinary block scores 500 when its colour is a goal and 10 otherwise; without a context it
// also scores 10.
int SolidBlock::Score() const {
    switch (itemType) {
        case ItemType::None:
            return context && context->HasColorGoal(ColorIndex) ? 500 : 10;
        case ItemType::RocketH:
        case ItemType::RocketV:
            return 250;
        case ItemType::Bomb:
        case ItemType::RocketC:
            return 500;
        case ItemType::RocketBomb:
            return 750;
        case ItemType::Rainbow:
        case ItemType::GiantBomb:
            return 1000;
        case ItemType::RainbowRocket:
            return 1250;
        case ItemType::RainbowBomb:
            return 1500;
        case ItemType::SuperBomb:
            return 8000;
    }
    return 10;
}

void SolidBlock::SetColor(int colorIndex) {
    ColorIndex = colorIndex;
    if (itemType == ItemType::None) {
        View().SetSprite(colorIndex < 1 ? "blockEmpty" : "block", colorIndex, 0);
    } else if (itemType == ItemType::Rainbow) {
        View().SetSprite("rainbow", colorIndex, 0);
    }
}

// A kind without a hint sprite, such as RocketV, returns before hintType is written, so the
// recorded hint still matches the sprite last set here.
void SolidBlock::SetMatchHint(ItemType hint) {
    if (IsItem() || hint == hintType) return;
    const char* sprite = nullptr;
    switch (hint) {
        case ItemType::None:
            sprite = "block";
            break;
        case ItemType::RocketH:
            sprite = "blockHintRocket";
            break;
        case ItemType::Bomb:
            sprite = "blockHintBomb";
            break;
        case ItemType::Rainbow:
            sprite = "blockHintRainbow";
            break;
        default:
            return;
    }
    hintType = hint;
    View().SetSprite(sprite, ColorIndex, 0);
}

void SolidBlock::AnimateNothing() {
    View().Play("Nothing", 0);
}

// The cast relies on colour numbers being the same as the MissionType values of their goals.
void SolidBlock::Die(float delay, bool flyAnim) {
    DecreaseGoal(FixedPosition(), static_cast<MissionType>(ColorIndex), delay, flyAnim);
    View().Remove(delay);
}

void SolidBlock::AnimateDisappear(float delay) {
    View().Play("Disappear", delay);
}

void SolidBlock::AnimateBreak(float delay, bool isShort) {
    BreakDelay = delay;
    BoardPresenter& show = context->Presenter();
    const Vector2 at = FixedLocalPosition();
    // For kinds whose picture goes at `delay` itself. soundDelay comes on top: a Bomb with delay
    // 0.5 shows its effect at 0.5 and is heard at 0.9.
    auto effect = [&](const char* name, const char* sound, double soundDelay) {
        show.ShowEffect(name, at, ColorIndex, delay);
        show.PlaySound(sound, delay + soundDelay);
        View().Remove(delay);
    };
    switch (itemType) {
        case ItemType::None:
            show.ShowEffect("EFFECT_BLOCK_BREAK", at, ColorIndex, delay);
            // The block counts for its goal at the moment it breaks (at once, for a match).
            if (delay <= 0) {
                Die(0, true);
            } else {
                // The callback holds a raw `this`, so the block must still exist when it runs. Die
                // gets 0 because the wait is over by then.
                context->Later(delay, [this] { Die(0, true); });
            }
            return;
        case ItemType::RocketH:
            effect("EFFECT_ROCKET_H", "ROCKET", 0.4);
            return;
        case ItemType::RocketV:
            effect("EFFECT_ROCKET_V", "ROCKET", 0.4);
            return;
        case ItemType::Bomb:
            effect("EFFECT_BOMB", "BOMB", 0.4);
            return;
        case ItemType::Rainbow:
        case ItemType::RainbowRocket:
        case ItemType::RainbowBomb:
            show.ShowEffect(isShort ? "EFFECT_RAINBOW_SHORT" : "EFFECT_RAINBOW", at, ColorIndex, delay);
            show.PlaySound(isShort ? "RECORD_SHORT" : "RECORD", delay);
            // The picture stays while the effect plays: with delay 0.5 it goes at 1.5 when short,
            // at 2.5 otherwise.
            View().Remove(delay + (isShort ? 1.0 : 2.0));
            return;
        case ItemType::RocketC:
            // Only the horizontal effect is shown here; the helper adds the vertical one, the
            // sound and the single removal.
            show.ShowEffect("EFFECT_ROCKET_H", at, 0, delay);
            effect("EFFECT_ROCKET_V", "ROCKET_C", 0.4);
            return;
        case ItemType::RocketBomb:
            effect("EFFECT_BOMB_ROCKET", "ROCKET_BOMB", 0.4);
            return;
        case ItemType::GiantBomb:
            effect("EFFECT_GIANT_BOMB", "GIANT_BOMB", 1.4);
            return;
        case ItemType::SuperBomb:
            effect("EFFECT_SUPER_BOMB", "SUPER_BOMB", 0);
            return;
    }
}

}  // namespace pomerel
