// The power items' and action items' effects: flames, blasts, the super bomb's charge and wave, the
// rainbow, the hammer and the sweepers.  Their times are the model's: see docs/game-screen.md.
#include <cmath>
#include <string>

#include "engine/Image.h"
#include "engine/Tweens.h"
#include "screens/game/BoardEffects.h"
#include "screens/game/GameArt.h"

namespace pomerel {

namespace {
constexpr float kCell = 68;
// A rocket's flame covers one board unit in this many seconds (the model's per-unit hit delay).
constexpr double kFlameSecondsPerUnit = 0.00055;
// The super bomb's wave: the model's per-unit delay of its hits.
constexpr double kWaveSecondsPerUnit = 0.0008;
const Color kFire = Color::Bytes(255, 214, 120);
}  // namespace

void BoardEffects::Rockets(Vector2 at, bool horizontal, double start, int halfWidth) {
    const float reach = 10 * kCell;
    const double flight = reach * kFlameSecondsPerUnit;
    for (int lane = -halfWidth; lane <= halfWidth; ++lane) {
        for (int side = -1; side <= 1; side += 2) {
            const Vector2 offset = horizontal ? Vector2{0, lane * kCell} : Vector2{lane * kCell, 0};
            const Vector2 origin = at + offset;
            const Vector2 end = origin + (horizontal ? Vector2{side * reach, 0} : Vector2{0, side * reach});
            auto* beam = Sprite("game/beam", origin, {0, 30}, kFire.WithAlpha(0.85f));
            beam->pivot = {0, 0.5f};
            beam->rotation = horizontal ? (side > 0 ? 0.f : 180.f) : (side > 0 ? 90.f : 270.f);
            auto* flame = Sprite("game/spark", origin, {54, 54}, Color::Bytes(255, 250, 220));
            flame->sortOrder = 3;
            flame->active = false;
            Later(start, [beam, flame, end, reach, flight] {
                flame->active = true;
                Tweens::Rotate(*flame, 540, flight);
                Tweens::Eased(Tweens::Move(*flame, end, flight), Ease::Linear)->OnComplete([flame] {
                    flame->Destroy();
                });
                auto grow = Tweens::Eased(Tweens::Size(*beam, {reach, 30}, flight), Ease::Linear);
                grow->OnComplete(
                    [beam] { Tweens::Fade(*beam, 0.f, 0.25)->OnComplete([beam] { beam->Destroy(); }); });
            });
        }
    }
}

void BoardEffects::Blast(Vector2 at, float radius, double charge) {
    // Charging: a ring drawing in and a glow swelling, then the blast at the moment of the hits.
    Image* glow = Sprite("game/dot", at, {radius * 1.2f, radius * 1.2f}, kFire.WithAlpha(0.7f));
    glow->SetScale(0.3f);
    Tweens::Eased(Tweens::Scale(*glow, 1.f, charge), Ease::InQuad);
    Ring(at, Color::Bytes(255, 255, 255, 200), radius * 0.9f, radius * 0.2f, charge);
    if (charge > 1) {
        for (int i = 0; i < 10; ++i) {
            Image* spark = Sprite("game/spark", at, {24, 24}, kFire);
            const float angle = 2 * 3.14159265f * static_cast<float>(i) / 10;
            spark->position = at + Vector2{std::cos(angle), std::sin(angle)} * radius * 0.6f;
            Tweens::Eased(Tweens::Move(*spark, at, charge), Ease::InCubic)->OnComplete([spark] {
                spark->Destroy();
            });
        }
    }
    Later(charge, [this, at, radius, glow] {
        glow->Destroy();
        Flash(at, Color::White(), radius, 0.35);
        Ring(at, kFire, radius * 0.3f, radius, 0.35);
        Burst(at, kFire, 14, radius, 0.5, "game/spark", 22);
    });
}

void BoardEffects::SuperBomb(Vector2 at) {
    // 2.9 s of charge: two rainbow discs turning ever faster inside a growing glow; then a wave that
    // crosses the board at the speed the model hits it.
    const double charge = 2.9;
    Image* glow = Sprite("game/dot", at, {260, 260}, Color::Bytes(255, 245, 210, 220));
    glow->SetScale(0.2f);
    Tweens::Eased(Tweens::Scale(*glow, 1.f, charge), Ease::InCubic);
    for (int k = 0; k < 2; ++k) {
        Image* disc = Sprite(k == 0 ? "game/rainbow_2" : "game/rainbow_5", at, {90, 90}, Color::White());
        Tweens::Eased(Tweens::Rotate(*disc, k == 0 ? 1440.f : -1440.f, charge), Ease::InQuad);
        Tweens::Eased(Tweens::Scale(*disc, 1.6f, charge), Ease::InQuad);
        Tweens::Delay(charge, [disc] { disc->Destroy(); })->SetTarget(disc);
    }
    for (int i = 0; i < 16; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / 16;
        Image* spark = Sprite("game/spark", at + Vector2{std::cos(angle), std::sin(angle)} * 260, {26, 26},
                              GameArt::BlockColor(i % 6 + 1));
        Tweens::Eased(Tweens::Move(*spark, at, charge), Ease::InCubic)->OnComplete([spark] {
            spark->Destroy();
        });
        Tweens::Rotate(*spark, 720, charge);
    }
    Later(charge, [this, at, glow] {
        glow->Destroy();
        // The wave front: beads of light leaving in a circle at the speed of the hits, cheap to draw
        // however far they go (one ring picture the size of the board would cost every pixel).
        const float reach = 12 * kCell;
        const double crossing = reach * kWaveSecondsPerUnit;
        constexpr int kBeads = 36;
        for (int i = 0; i < kBeads; ++i) {
            const float angle = 2 * 3.14159265f * static_cast<float>(i) / kBeads;
            Image* bead = Sprite("game/dot", at, {70, 70}, Color::Bytes(255, 250, 225, 230));
            Tweens::Eased(
                Tweens::Move(*bead, at + Vector2{std::cos(angle), std::sin(angle)} * reach, crossing),
                Ease::Linear);
            Tweens::Fade(*bead, 0.f, crossing)->SetEase(Ease::InQuad).OnComplete([bead] { bead->Destroy(); });
        }
        Flash(at, Color::White(), 2.5f * kCell, 0.4);
        Burst(at, kFire, 20, 4 * kCell, 0.7, "game/spark", 30);
    });
}

void BoardEffects::Rainbow(Vector2 at, int color, double seconds) {
    Image* halo = Sprite("game/glow", at, {120, 120}, GameArt::BlockColor(color));
    halo->SetScale(0.6f);
    Tweens::Eased(Tweens::Scale(*halo, 1.25f, 0.3), Ease::OutBack);
    Tweens::Rotate(*halo, 360 * static_cast<float>(seconds), seconds);
    Image* disc = Sprite(("game/rainbow_" + std::to_string(color >= 1 && color <= 6 ? color : 1)).c_str(), at,
                         {72, 72}, Color::White());
    disc->sortOrder = 2;
    Tweens::Rotate(*disc, -540 * static_cast<float>(seconds), seconds);
    auto fade = [](Image* node, double s) {
        Tweens::Fade(*node, 0.f, 0.3)->SetDelay(s - 0.3).OnComplete([node] { node->Destroy(); });
    };
    fade(halo, seconds);
    fade(disc, seconds);
}

void BoardEffects::Hammer(Vector2 at) {
    // Flies in at 0.2 s, lifts, and strikes at 1.8 s, the moment the model breaks the cell.
    Image* hammer = Sprite("game/hammer_big", at + Vector2{90, 170}, {130, 130}, Color::White());
    hammer->pivot = {0.5f, 0.1f};
    hammer->sortOrder = 4;
    hammer->active = false;
    hammer->alpha = 0;
    Later(0.2, [hammer, at] {
        hammer->active = true;
        Tweens::Fade(*hammer, 1.f, 0.2);
        Tweens::Eased(Tweens::Move(*hammer, at + Vector2{60, 40}, 0.5), Ease::OutBack);
        Tweens::Eased(Tweens::Rotate(*hammer, 50, 1.1), Ease::OutCubic)->SetDelay(0.2);
        Tweens::Eased(Tweens::Rotate(*hammer, -35, 0.3), Ease::InQuad)->SetDelay(1.3);
        Tweens::Fade(*hammer, 0.f, 0.2)->SetDelay(1.6).OnComplete([hammer] { hammer->Destroy(); });
    });
    Later(1.8, [this, at] {
        Flash(at, Color::White(), 70, 0.3);
        Burst(at, kFire, 10, 90, 0.45, "game/spark", 20);
    });
}

void BoardEffects::Sweeper(Vector2 at, bool horizontal) {
    // The horizontal sweep crosses its row from x 0 at 0.4 s to x 8 at 0.92 s; the vertical one its
    // column from row 0 at 0.469 s to row 8 at 0.957 s (the model's hit times).
    const double first = horizontal ? 0.4 : 0.469, last = horizontal ? 0.92 : 0.957;
    const Vector2 from = horizontal ? Vector2{-4 * kCell, at.y} : Vector2{at.x, -4 * kCell};
    const Vector2 to = horizontal ? Vector2{4 * kCell, at.y} : Vector2{at.x, 4 * kCell};
    Image* sweeper =
        Sprite(horizontal ? "game/icon_horizontal" : "game/icon_vertical", from, {80, 80}, Color::White());
    sweeper->sortOrder = 4;
    sweeper->alpha = 0;
    Tweens::Fade(*sweeper, 1.f, 0.15)->SetDelay(first - 0.15);
    Later(first, [this, sweeper, from, to, first, last, horizontal] {
        Tweens::Eased(Tweens::Move(*sweeper, to, last - first), Ease::Linear)->OnComplete([sweeper] {
            Tweens::Fade(*sweeper, 0.f, 0.2)->OnComplete([sweeper] { sweeper->Destroy(); });
        });
        auto* beam = Sprite("game/beam", from, {0, 40}, kFire.WithAlpha(0.8f));
        beam->pivot = {0, 0.5f};
        beam->rotation = horizontal ? 0.f : 90.f;
        const float length = horizontal ? to.x - from.x : to.y - from.y;
        Tweens::Size(*beam, {length, 40}, last - first)->SetEase(Ease::Linear).OnComplete([beam] {
            Tweens::Fade(*beam, 0.f, 0.25)->OnComplete([beam] { beam->Destroy(); });
        });
    });
}

}  // namespace pomerel
