#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace pomerel {

class BoardView;
class Image;

// The board's effects by template name (EFFECT_BOMB, EFFECT_RAINBOW_TRAIL, ...), built from engine
// nodes and tweens in the board's effect layer.  Each effect keeps the model's times: a rocket's
// flame reaches a cell exactly when the model breaks it, a bomb blasts at the break, a trail lands
// when its target glows.
class BoardEffects {
public:
    BoardEffects(Node& layer, BoardView& view) : layer_(&layer), view_(view) {}

    void Show(std::string_view name, Vector2 at, int color, double delay);
    // `started` is told the trail's node when it sets off.
    void Trail(std::string_view name, Vector2 from, Vector2 to, double duration, double delay,
               std::function<void(Node*)> started = {});

private:
    // Runs fn after `delay` while the layer exists.
    void Later(double delay, std::function<void()> fn);
    Image* Sprite(const char* sprite, Vector2 at, Vector2 size, Color color);
    // `count` pieces thrown out from `at` over `seconds`, fading as they go.
    void Burst(Vector2 at, Color color, int count, float reach, double seconds, const char* sprite,
               float size);
    void Flash(Vector2 at, Color color, float radius, double seconds);
    void Ring(Vector2 at, Color color, float from, float to, double seconds);
    // Two flames leaving `at` along a row (or a column) `halfWidth` cells wide at the rocket's speed,
    // starting `start` seconds from now.
    void Rockets(Vector2 at, bool horizontal, double start, int halfWidth);
    void Blast(Vector2 at, float radius, double charge);
    void SuperBomb(Vector2 at);
    void Rainbow(Vector2 at, int color, double seconds);
    void Hammer(Vector2 at);
    void Sweeper(Vector2 at, bool horizontal);
    // The effects of the farm, the boxes of parts, the paint, the chameleon, the mud and the other
    // kinds with rules of their own (BoardEffectsOwnKinds.cpp); false for a name it does not know.
    bool OwnKindEffect(const std::string& effect, Vector2 at, int color);
    // The plain obstacles' and the metal jail's and vine's effects (BoardEffectsPlain.cpp); false
    // for a name that is not one of theirs.
    bool ShowPlain(const std::string& effect, Vector2 at, int entry);
    float Noise();  // the effects' own variation, apart from the game's random draws
    // Big blasts break most of the board within a few frames: past this many live particles, the
    // small effects thin out, so a frame never draws hundreds of them.
    static constexpr int kParticleBudget = 80;
    bool Crowded() const { return *live_ > kParticleBudget; }
    // Counts `n` particles alive for `seconds`.
    void Track(int n, double seconds);

    WeakNode<Node> layer_;
    BoardView& view_;
    uint32_t seed_ = 2463534242u;
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

}  // namespace pomerel
