/*
 * Picks a recipe by effect name and plays it with short-lived images that are destroyed when their
 * tweens end. Show and Trail both go through Later, which drops the work if the layer is gone.
 * Names outside Show's own chain are offered to ShowPlain, then to OwnKindEffect, and finally get
 * a plain flash and a report to the view. Burst and Flash share a count of live particles, raised
 * by Track and lowered by a timer, which thins the small effects on a busy board.
 */
#include "screens/game/BoardEffects.h"

#include <cmath>
#include <string>

#include "device/MathUtil.h"
#include "engine/Image.h"
#include "engine/Tweens.h"
#include "foundation/Timeline.h"
#include "screens/game/BoardView.h"
#include "screens/game/GameArt.h"

namespace pomerel {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kCell = 68;
const Color kWood = Color::Bytes(201, 139, 74);
const Color kBubble = Color::Bytes(190, 232, 255);
}  // namespace

float BoardEffects::Noise() {
    // A xorshift step: a non-zero seed never becomes zero, so the sequence cannot get stuck. The
    // result runs from 0 to 0.9999.
    seed_ ^= seed_ << 13, seed_ ^= seed_ >> 17, seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ % 10000) / 10000.f;
}

void BoardEffects::Later(double delay, std::function<void()> fn) {
    Node* layer = layer_.Get();
    if (!layer) return;
    // With no delay fn runs before Later returns, so the caller sees its nodes at once.
    if (delay <= 0) {
        fn();
        return;
    }
    // Tying the delay to the layer keeps fn from running on a destroyed layer. Show and Trail
    // capture this object in fn, so it must still exist when the delay ends.
    Tweens::Delay(delay, std::move(fn))->SetTarget(layer);
}

Image* BoardEffects::Sprite(const char* sprite, Vector2 at, Vector2 size, Color color) {
    // The layer is used unchecked here, which relies on Show reaching its recipes only through
    // Later.
    auto* image = layer_->Create<Image>("Effect", sprite);
    image->position = at;
    image->size = size;
    image->color = color;
    return image;
}

void BoardEffects::Track(int n, double seconds) {
    *live_ += n;
    // The timer belongs to the main timeline and can outlast this object, so it holds the counter
    // weakly and does nothing once the counter is gone.
    std::weak_ptr<int> live = live_;
    Timeline::Main().After(seconds, [live, n] {
        if (auto count = live.lock()) *count -= n;
    });
}

void BoardEffects::Burst(Vector2 at, Color color, int count, float reach, double seconds, const char* sprite,
                         float size) {
    // Tested before this burst is counted, so the burst that crosses the budget still plays in
    // full. Above 80 live particles, 12 pieces become 3, and 3 become 1 rather than none.
    if (Crowded()) count = std::max(1, count / 4);
    Track(count, seconds);
    const bool round = std::string_view(sprite) == "game/disc";
    for (int i = 0; i < count; ++i) {
        // Each piece has its own slice of the circle and strays at most 0.6 of it: with 6 pieces,
        // up to 36 of 60 degrees. The ring stays uneven but without large gaps.
        const float angle = 2 * kPi * (static_cast<float>(i) + Noise() * 0.6f) / static_cast<float>(count);
        const float distance = reach * (0.6f + 0.4f * Noise());
        Image* bit = Sprite(sprite, at, {size, size}, color);
        // A round disc looks the same turned, and an upright picture is drawn as a plain copy: a
        // turned one goes through the software rasteriser's far slower triangle loop.
        const float turn = 360 * Noise();
        // The turn is drawn for discs too, so each piece uses three Noise values whatever its
        // sprite.
        if (!round) bit->rotation = turn;
        const Vector2 to{at.x + std::cos(angle) * distance, at.y + std::sin(angle) * distance};
        Tweens::Eased(Tweens::Move(*bit, to, seconds), Ease::OutCubic);
        Tweens::Scale(*bit, 0.3f, seconds);
        // Move, shrink and fade last equally long, so the fade's end is a fit moment to destroy
        // the piece.
        Tweens::Eased(Tweens::Fade(*bit, 0.f, seconds), Ease::InQuad)->OnComplete([bit] { bit->Destroy(); });
    }
}

void BoardEffects::Flash(Vector2 at, Color color, float radius, double seconds) {
    // In a crowd, only the big flashes still show.
    if (Crowded() && radius < 60) return;
    // A flash counts as one particle. Ring neither counts nor thins out.
    Track(1, seconds);
    Image* glow = Sprite("game/dot", at, {radius * 2, radius * 2}, color);
    glow->SetScale(0.5f);
    Tweens::Eased(Tweens::Scale(*glow, 1.2f, seconds), Ease::OutCubic);
    Tweens::Fade(*glow, 0.f, seconds)->OnComplete([glow] { glow->Destroy(); });
}

void BoardEffects::Ring(Vector2 at, Color color, float from, float to, double seconds) {
    Image* ring = Sprite("game/ring", at, {to * 2, to * 2}, color);
    // The image has its final size from the start, so the scale ends at 1. From 20 to 48 it is 96
    // wide and starts at about 0.42; a `from` larger than `to` makes the ring draw inwards.
    ring->SetScale(from / to);
    Tweens::Eased(Tweens::Scale(*ring, 1.f, seconds), Ease::OutCubic);
    Tweens::Eased(Tweens::Fade(*ring, 0.f, seconds), Ease::InQuad)->OnComplete([ring] { ring->Destroy(); });
}

void BoardEffects::Show(std::string_view name, Vector2 at, int color, double delay) {
    // The name is copied because the view's text may be gone by the time a delayed effect runs.
    const std::string effect(name);
    Later(delay, [this, effect, at, color] {
        const Color tint = GameArt::BlockColor(color);
        if (effect == "EFFECT_BLOCK_BREAK") {
            Flash(at, tint.WithAlpha(0.8f), 34, 0.2);
            Burst(at, tint, 6, 70, 0.45, "game/disc", 14);
        } else if (effect == "EFFECT_BLOCK_GLOW") {
            Flash(at, tint, 52, 0.4);
            Burst(at, Color::White(), 4, 30, 0.3, "game/spark", 14);
        } else if (effect == "EFFECT_ROCKET_H" || effect == "EFFECT_ROCKET_V") {
            Flash(at, Color::Bytes(255, 240, 180), 50, 0.3);
            Rockets(at, effect == "EFFECT_ROCKET_H", 0.27, 0);
        } else if (effect == "EFFECT_BOMB") {
            // The radius is 102 units, so the blast spans three cells of 68.
            Blast(at, 1.5f * kCell, 0.4);
        } else if (effect == "EFFECT_BOMB_ROCKET") {
            Blast(at, 1.2f * kCell, 1.0);
            // A half width of 1 means three lanes, so the two calls cover three rows and three
            // columns. Their start of 1.0 matches the charge of the blast above and must change
            // with it.
            Rockets(at, true, 1.0, 1);
            Rockets(at, false, 1.0, 1);
        } else if (effect == "EFFECT_GIANT_BOMB") {
            Blast(at, 3.6f * kCell, 1.8);
        } else if (effect == "EFFECT_SUPER_BOMB") {
            SuperBomb(at);
        } else if (effect == "EFFECT_RAINBOW" || effect == "EFFECT_RAINBOW_SHORT") {
            Rainbow(at, color, effect == "EFFECT_RAINBOW" ? 2.0 : 1.0);
        } else if (effect == "EFFECT_BOX_HIT" || effect == "EFFECT_BOX_23_HIT") {
            Burst(at, kWood, effect == "EFFECT_BOX_HIT" ? 9 : 5, 60, 0.5, "game/disc", 12);
            Flash(at, Color::Bytes(255, 230, 190, 200), 40, 0.25);
        } else if (effect == "EFFECT_BUBBLE_HIT") {
            Ring(at, kBubble, 20, 48, 0.3);
            Burst(at, kBubble, 6, 50, 0.35, "game/disc", 10);
        } else if (effect == "EFFECT_JAIL_HIT") {
            Burst(at, Color::Bytes(140, 95, 50), 6, 60, 0.45, "game/spark", 16);
        } else if (ShowPlain(effect, at, color)) {
        } else if (effect == "GAME_ACTION_ITEM_HAMMER") {
            Hammer(at);
        } else if (effect == "GAME_ACTION_ITEM_HORIZONTAL" || effect == "GAME_ACTION_ITEM_VERTICAL") {
            Sweeper(at, effect == "GAME_ACTION_ITEM_HORIZONTAL");
        } else if (OwnKindEffect(effect, at, color)) {
        } else {
            // Reached only after both helpers returned false; a true from either means it has
            // already drawn the effect, hence their empty branches.
            view_.ReportMissing(effect);
            Flash(at, Color::White(), 40, 0.3);
        }
    });
}

void BoardEffects::Trail(std::string_view name, Vector2 from, Vector2 to, double duration, double delay,
                         std::function<void(Node*)> started) {
    // Only this name is told apart; any other gets the curved, spinning trail.
    const bool outline = name == "EFFECT_BLOCK_OUTLINE";
    Later(delay, [this, outline, from, to, duration, started] {
        auto* trail = layer_->Create<Image>("Trail", outline ? "game/glow" : "game/dot");
        trail->position = from;
        trail->sortOrder = 5;
        // `started` hands the node to outside code, so the end of the flight looks it up through a
        // weak handle instead of trusting the raw pointer.
        WeakNode<Image> handle = trail;
        TweenPtr flight;
        if (outline) {
            // The outline rides on its block as the group pulls into the tapped cell.
            trail->size = {84, 84};
            trail->color = Color::Bytes(255, 255, 255, 230);
            flight = Tweens::Eased(Tweens::Move(*trail, to, duration), Ease::InBack, 1.56f);
        } else {
            trail->size = {46, 46};
            trail->color = Color::Bytes(255, 248, 200);
            auto* core = trail->Create<Image>("Core", "game/spark");
            core->Stretch({-16, -16});
            Tweens::Rotate(*core, 720, duration);
            std::vector<Vector2> points;
            // The path comes in three dimensions; only x and y are kept for the flat layer.
            for (const Vector3& p : MathUtil::CurvedPath(Vector3(from), Vector3(to), 150))
                points.push_back({p.x, p.y});
            flight = Tweens::Eased(Tweens::Path(*trail, std::move(points), duration), Ease::OutCubic);
        }
        flight->OnComplete([handle] {
            if (Image* node = handle.Get()) node->Destroy();
        });
        // Called last, when the node is placed and its flight exists. It is not called at all if
        // the layer is gone.
        if (started) started(trail);
    });
}

}  // namespace pomerel
