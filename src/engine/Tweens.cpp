/*
 * Makes the tweens that move, scale, fade, colour, punch and shake nodes. Property changes go
 * through Bound, and punches and shakes through Offset, which join a getter and a setter to a
 * tween; paths and arcs have tween classes that write the position themselves. MakeTween hands the
 * new tween to TweenManager, then SetTarget ties it to its node, which is how Kill finds it. Start
 * values are read in Begin rather than in the factory, so a delayed tween sets off from where the
 * node is by then.
 */
#include "engine/Tweens.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/TweenManager.h"
#include "foundation/Random.h"

namespace pomerel::Tweens {
namespace {

constexpr float kPi = 3.14159265358979f;

// Callers name V themselves, since it can't be deduced from a lambda. get and set hold raw node
// pointers, so the tween must be bound to that same node.
template <class V>
TweenPtr Bound(Node& node, std::function<V()> get, std::function<void(const V&)> set, V to, double duration) {
    auto tween = MakeTween<ValueTween<V>>(std::move(get), std::move(set), to, duration);
    tween->SetTarget(&node);
    return tween;
}

// A tween whose offset from the start value is a function of raw progress (punches and shakes).
template <class V>
class OffsetTween : public Tween {
public:
    OffsetTween(std::function<V()> get, std::function<void(const V&)> set, std::function<V(float)> offset,
                double duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), offset_(std::move(offset)) {
        // offset_ already shapes the motion over time; the default OutQuad ease on top would
        // distort its timing.
        rawProgress_ = true;
    }

protected:
    // The value at this moment becomes the rest point that offsets are added to and the end
    // restores, so it should not be displaced by another punch or shake when this one begins.
    void Begin() override { start_ = get_(); }
    // The end writes start_ itself, so rounding in the curve or the sum leaves no drift behind.
    void Apply(float t) override { set_(t >= 1.f ? start_ : start_ + offset_(t)); }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    std::function<V(float)> offset_;
    V start_{};
};

template <class V>
TweenPtr Offset(Node& node, std::function<V()> get, std::function<void(const V&)> set,
                std::function<V(float)> offset, double duration) {
    auto tween = MakeTween<OffsetTween<V>>(std::move(get), std::move(set), std::move(offset), duration);
    tween->SetTarget(&node);
    return tween;
}

// The punch curve: `vibrato` swings whose size falls off linearly; a swing back past the start is
// scaled by the elasticity.
float PunchCurve(float t, int vibrato, float elasticity) {
    // Each swing is half a sine wave, going out and back by turns. With vibrato 2 and elasticity
    // 0.5, t = 0.25 gives 1 × 0.75 = 0.75, and t = 0.75 gives -1 × 0.25 × 0.5 = -0.125. A vibrato
    // of 0 or less counts as one swing.
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float wave = std::sin(t * swings * kPi);
    const float decay = 1 - t;
    return wave * decay * (wave < 0 ? std::clamp(elasticity, 0.f, 1.f) : 1.f);
}

// Shake: random points, `vibrato` a second, joined linearly, shrinking with fadeOut.
struct ShakePoints {
    std::vector<Vector2> points;
    Vector2 At(float t) const {
        if (points.size() < 2) return {};
        // With 6 points, t = 0.5 gives f = 2.5, halfway from point 2 to point 3. At t = 1 the cap
        // on i keeps points[i + 1] inside the list.
        const float f = t * static_cast<float>(points.size() - 1);
        const size_t i = std::min(points.size() - 2, static_cast<size_t>(f));
        return Lerp(points[i], points[i + 1], f - static_cast<float>(i));
    }
};

std::shared_ptr<ShakePoints> MakeShake(double duration, Vector2 strength, int vibrato, float randomness,
                                       bool fadeOut) {
    auto shake = std::make_shared<ShakePoints>();
    // Counts legs, not points: 0.5 seconds at 10 a second gives 5 legs, so 4 jolts between the two
    // zero points. The floor of 2 leaves at least one jolt in a very short shake.
    const int count = std::max(2, static_cast<int>(std::lround(duration * vibrato)));
    Random& random = Random::Main();
    float angle = random.Range(0.f, 360.f);
    shake->points.push_back({0, 0});
    for (int i = 1; i < count; ++i) {
        // With 5 legs the four jolts are scaled by 0.8, 0.6, 0.4 and 0.2, leading into the closing
        // zero.
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1.f;
        // Each jolt turns roughly back the other way, spread by the randomness.
        angle += 180.f + random.Range(-randomness, randomness);
        const float rad = angle * kPi / 180.f;
        shake->points.push_back({std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade});
    }
    shake->points.push_back({0, 0});
    return shake;
}

}  // namespace

TweenPtr Move(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return Bound<Vector2>(
        node, [n] { return n->position; }, [n](const Vector2& v) { n->position = v; }, to, duration);
}

TweenPtr MoveX(Node& node, float to, double duration) {
    Node* n = &node;
    return Bound<float>(
        node, [n] { return n->position.x; }, [n](const float& v) { n->position.x = v; }, to, duration);
}

TweenPtr MoveY(Node& node, float to, double duration) {
    Node* n = &node;
    return Bound<float>(
        node, [n] { return n->position.y; }, [n](const float& v) { n->position.y = v; }, to, duration);
}

namespace {
class PathTween : public Tween {
public:
    PathTween(Node& node, std::vector<Vector2> points, double duration)
        : Tween(duration), node_(&node), points_(std::move(points)) {}

protected:
    void Begin() override {
        // The starting place is known only now, so it goes in front of the given points. lengths_
        // holds the distance travelled up to each point: (0, 0), (3, 4), (3, 10) gives 0, 5, 11.
        points_.insert(points_.begin(), node_->position);
        lengths_.assign(1, 0.f);
        for (size_t i = 1; i < points_.size(); ++i) {
            lengths_.push_back(lengths_.back() + (points_[i] - points_[i - 1]).Length());
        }
    }
    void Apply(float t) override {
        if (points_.size() < 2 || lengths_.back() <= 0) {
            if (!points_.empty()) node_->position = points_.back();
            return;
        }
        // Eases that overshoot are held at the ends here, unlike in ArcTween. With lengths 0, 5,
        // 11, t = 0.5 gives along = 5.5, on the second leg with f = 0.5 / 6, so the node is at (3,
        // 4.5).
        const float along = std::clamp(t, 0.f, 1.f) * lengths_.back();
        size_t i = 1;
        while (i + 1 < lengths_.size() && lengths_[i] < along) ++i;
        const float leg = lengths_[i] - lengths_[i - 1];
        // A repeated point makes a leg of no length, which must not be divided by.
        const float f = leg > 0 ? (along - lengths_[i - 1]) / leg : 1.f;
        node_->position = Lerp(points_[i - 1], points_[i], f);
    }

private:
    Node* node_;
    std::vector<Vector2> points_;
    std::vector<float> lengths_;
};

class ArcTween : public Tween {
public:
    ArcTween(Node& node, Vector2 control, Vector2 to, double duration)
        : Tween(duration), node_(&node), control_(control), to_(to) {}

protected:
    void Begin() override { from_ = node_->position; }
    void Apply(float t) override {
        // The three weights add up to 1 even for t outside 0..1. From (0, 0) to (200, 0) with
        // control (100, 200), t = 0.5 gives (100, 100): the control point pulls the curve but is
        // not on it.
        const float u = 1 - t;
        node_->position = from_ * (u * u) + control_ * (2 * u * t) + to_ * (t * t);
    }

private:
    Node* node_;
    Vector2 from_, control_, to_;
};
}  // namespace

TweenPtr Arc(Node& node, Vector2 control, Vector2 to, double duration) {
    auto tween = MakeTween<ArcTween>(node, control, to, duration);
    tween->SetTarget(&node);
    return tween;
}

TweenPtr Path(Node& node, std::vector<Vector2> points, double duration) {
    auto tween = MakeTween<PathTween>(node, std::move(points), duration);
    tween->SetTarget(&node);
    return tween;
}

TweenPtr Scale(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return Bound<Vector2>(
        node, [n] { return n->scale; }, [n](const Vector2& v) { n->scale = v; }, to, duration);
}

TweenPtr Rotate(Node& node, float to, double duration) {
    Node* n = &node;
    return Bound<float>(
        node, [n] { return n->rotation; }, [n](const float& v) { n->rotation = v; }, to, duration);
}

TweenPtr Fade(Node& node, float to, double duration) {
    Node* n = &node;
    return Bound<float>(
        node, [n] { return n->alpha; }, [n](const float& v) { n->alpha = v; }, to, duration);
}

TweenPtr Size(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return Bound<Vector2>(
        node, [n] { return n->size; }, [n](const Vector2& v) { n->size = v; }, to, duration);
}

// Writes the whole colour, alpha included, so an ImageFade running on the same image would compete
// for color.a.
TweenPtr Color(Image& image, pomerel::Color to, double duration) {
    Image* n = &image;
    return Bound<pomerel::Color>(
        image, [n] { return n->color; }, [n](const pomerel::Color& v) { n->color = v; }, to, duration);
}

TweenPtr ImageFade(Image& image, float to, double duration) {
    Image* n = &image;
    return Bound<float>(
        image, [n] { return n->color.a; }, [n](const float& v) { n->color.a = v; }, to, duration);
}

TweenPtr Fill(Image& image, float to, double duration) {
    Image* n = &image;
    return Bound<float>(
        image, [n] { return n->fillAmount; }, [n](const float& v) { n->fillAmount = v; }, to, duration);
}

// Bound to no node, as is Delay, so Kill on a node doesn't reach it: the caller keeps the returned
// pointer if it may have to stop early. set must hold a function, because calling an empty one
// throws.
TweenPtr Value(float from, float to, double duration, std::function<void(float)> set) {
    auto tween = MakeTween<ValueTween<float>>([from] { return from; }, [set](const float& v) { set(v); }, to,
                                              duration);
    return tween;
}

TweenPtr PunchPosition(Node& node, Vector2 punch, double duration, int vibrato, float elasticity) {
    Node* n = &node;
    return Offset<Vector2>(
        node, [n] { return n->position; }, [n](const Vector2& v) { n->position = v; },
        [=](float t) { return punch * PunchCurve(t, vibrato, elasticity); }, duration);
}

TweenPtr PunchScale(Node& node, Vector2 punch, double duration, int vibrato, float elasticity) {
    Node* n = &node;
    return Offset<Vector2>(
        node, [n] { return n->scale; }, [n](const Vector2& v) { n->scale = v; },
        [=](float t) { return punch * PunchCurve(t, vibrato, elasticity); }, duration);
}

TweenPtr PunchRotation(Node& node, float punch, double duration, int vibrato, float elasticity) {
    Node* n = &node;
    return Offset<float>(
        node, [n] { return n->rotation; }, [n](const float& v) { n->rotation = v; },
        [=](float t) { return punch * PunchCurve(t, vibrato, elasticity); }, duration);
}

TweenPtr ShakePosition(Node& node, double duration, Vector2 strength, int vibrato, float randomness,
                       bool fadeOut) {
    Node* n = &node;
    auto shake = MakeShake(duration, strength, vibrato, randomness, fadeOut);
    return Offset<Vector2>(
        node, [n] { return n->position; }, [n](const Vector2& v) { n->position = v; },
        [shake](float t) { return shake->At(t); }, duration);
}

TweenPtr ShakeRotation(Node& node, double duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
    Node* n = &node;
    // A rotation needs one number, so only the x of each point is used: strength times the cosine
    // of the jolt's angle, with any fade.
    auto shake = MakeShake(duration, {strength, strength}, vibrato, randomness, fadeOut);
    return Offset<float>(
        node, [n] { return n->rotation; }, [n](const float& v) { n->rotation = v; },
        [shake](float t) { return shake->At(t).x; }, duration);
}

TweenPtr ShakeScale(Node& node, double duration, Vector2 strength, int vibrato, float randomness,
                    bool fadeOut) {
    Node* n = &node;
    auto shake = MakeShake(duration, strength, vibrato, randomness, fadeOut);
    return Offset<Vector2>(
        node, [n] { return n->scale; }, [n](const Vector2& v) { n->scale = v; },
        [shake](float t) { return shake->At(t); }, duration);
}

namespace {
class DelayTween : public Tween {
public:
    using Tween::Tween;

protected:
    void Apply(float) override {}
};
}  // namespace

TweenPtr Delay(double seconds, std::function<void()> fn) {
    auto tween = MakeTween<DelayTween>(seconds);
    if (fn) tween->OnComplete(std::move(fn));
    return tween;
}

int Kill(Node& node, bool complete) {
    return TweenManager::Instance().KillTarget(&node, complete);
}

}  // namespace pomerel::Tweens
