#include "screens/game/PieceNodeView.h"

#include <cmath>

#include "board/Item.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/ReducedMotion.h"
#include "screens/game/BoardView.h"
#include "screens/game/FallFeel.h"
#include "screens/game/GameArt.h"

namespace pomerel {

PieceNodeView::PieceNodeView(BoardView& owner, Image& image)
    : owner_(owner), image_(&image), rest_(image.position) {}

PieceNodeView::~PieceNodeView() {
    // The board goes before its view; a picture still standing goes with it.
    if (Image* image = image_.Get()) image->Destroy();
}

void PieceNodeView::Later(double delay, std::function<void()> fn) {
    Image* image = image_.Get();
    if (!image) return;
    if (delay <= 0) {
        fn();
        return;
    }
    Tweens::Delay(delay, std::move(fn))->SetTarget(image);
}

void PieceNodeView::Play(std::string_view state, double delay) {
    const std::string name(state);
    Later(delay, [this, name] {
        Image* image = image_.Get();
        if (!image) return;
        if (name == "Disappear") {
            Tweens::Eased(Tweens::Scale(*image, 0.f, 0.5), Ease::InBack);
        } else if (name == "Sponge Destroy") {
            // Squeezed flat over the second before the sponge is taken off.
            Tweens::Eased(Tweens::Scale(*image, 0.f, 1.0), Ease::InBack);
        } else if (name == "Appear") {
            // A vine grows onto its cell.
            image->SetScale(0.2f);
            Tweens::Eased(Tweens::Scale(*image, 1.f, 0.4), Ease::OutBack);
        } else {
            // "Nothing" and the obstacles' small reactions: a shake of the head.
            Tweens::PunchScale(*image, {0.12f, -0.1f}, 0.3, 8, 1);
        }
    });
}

void PieceNodeView::SetSprite(std::string_view sprite, int entry, double delay) {
    std::string picture = GameArt::SpriteFor(sprite, entry);
    if (picture.empty()) {
        owner_.ReportMissing(sprite);
        return;
    }
    Later(delay, [this, picture] {
        if (Image* image = image_.Get()) image->sprite = picture;
    });
}

void PieceNodeView::StopMovement() {
    owner_.LogStop(image_.Get());
    if (move_) move_->Kill();
    if (land_) land_->Kill();
    move_.reset(), land_.reset();
    if (Image* image = image_.Get()) image->scale = {1, 1};
}

void PieceNodeView::Place(Vector2 position) {
    StopMovement();
    rest_ = position;
    if (Image* image = image_.Get()) image->position = position;
}

void PieceNodeView::MoveTo(Vector2 target, double duration, PieceEase ease, double delay) {
    Image* image = image_.Get();
    if (!image) return;
    StopMovement();
    rest_ = target;
    const double start = owner_.Now() + std::max(0.0, delay);
    const bool fall = ease == PieceEase::Linear;
    owner_.LogTween(fall ? "fall" : "move", image, target, start, start + duration);
    switch (ease) {
        case PieceEase::InBack:
            // Merges and shuffles pull back a little before they fly.
            move_ = Tweens::Eased(Tweens::Move(*image, target, duration), Ease::InBack, 1.56f);
            break;
        case PieceEase::OutCubic:
            move_ = Tweens::Eased(Tweens::Move(*image, target, duration), Ease::OutCubic);
            break;
        default:
            move_ = Tweens::Eased(Tweens::Move(*image, target, duration), Ease::Linear);
            break;
    }
    move_->SetDelay(delay);
}

void PieceNodeView::Land(float bump, double delay) {
    bump = ReducedMotion::Scale(bump);
    Image* image = image_.Get();
    if (!image) return;
    const Vector2 rest = rest_;
    const double start = owner_.Now() + std::max(0.0, delay);
    owner_.LogTween("land", image, rest, start, start + 0.4);
    WeakNode<Image> handle = image_;
    land_ = Tweens::Value(0, 1, 0.4, [handle, rest, bump](float t) {
        Image* node = handle.Get();
        if (!node) return;
        const float c = FallFeel::CurveBlockDown(t);
        node->position = {rest.x, rest.y + c * bump * FallFeel::kLandingDepth};
        // Squash at the bottom of the dip; the picture's pivot is its centre, so it looks pressed.
        const float squash = c < 0 ? 1 + c * (1 - FallFeel::kLandingSquash) : 1;
        node->scale = {2 - squash, squash};
    });
    land_->SetEase(Ease::Linear).SetDelay(delay).SetTarget(image);
    land_->OnComplete([handle, rest] {
        if (Image* node = handle.Get()) node->position = rest, node->scale = {1, 1};
    });
}

void PieceNodeView::SetVisible(bool visible, double delay) {
    Later(delay, [this, visible, delay] {
        Image* image = image_.Get();
        if (!image) return;
        image->active = visible;
        // A piece that appears later (a new item, a rocket brought by a trail) pops in.
        if (visible && delay > 0) {
            image->SetScale(0.4f);
            Tweens::Eased(Tweens::Scale(*image, 1.f, 0.25), Ease::OutBack);
        }
    });
}

void PieceNodeView::SetConnected(bool connected) {
    Image* image = image_.Get();
    if (!image) return;
    if (connected && !glow_) {
        // A soft halo around the item, hollow in the middle so the item stays clear.
        auto* glow = image->Create<Image>("Glow", "game/glow");
        glow->size = {92, 92};
        glow->color = Color::Bytes(255, 236, 140);
        auto pulse = Tweens::Fade(*glow, 0.35f, 0.6);
        pulse->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        glow_ = glow;
    } else if (!connected && glow_) {
        glow_->Destroy();
        glow_ = {};
    }
}

void PieceNodeView::BringToFront() {
    if (Image* image = image_.Get()) image->sortOrder = owner_.NextSortOrder();
}

void PieceNodeView::Remove(double delay) {
    Later(delay, [this] {
        if (Image* image = image_.Get()) {
            Tweens::Kill(*image);
            image->Destroy();
        }
    });
}

}  // namespace pomerel
