#include "screens/game/PieceNodeView.h"

#include <cmath>

#include "board/Item.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/ReducedMotion.h"
#include "screens/game/BoardView.h"
#include "screens/game/FallFeel.h"
#include "screens/game/GameArt.h"
#include "screens/game/PieceParts.h"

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
        } else if (name == "Chameleon") {
            // The colour it takes next fades in over the one it wore.
            crossFadeNext_ = true;
            Tweens::PunchScale(*image, {0.08f, 0.08f}, 0.5, 4, 1);
        } else if (name == "Tractor Wheel") {
            TurnWheels();
        } else if (name == "Tractor Collect") {
            // A block drops in: the tractor dips under it and bounces back.
            Tweens::PunchScale(*image, {0.1f, -0.14f}, 0.35, 5, 1);
            Tweens::PunchPosition(*image, {0, -4}, 0.35, 4, 1);
        } else {
            // "Nothing" and the obstacles' small reactions: a shake of the head.
            Tweens::PunchScale(*image, {0.12f, -0.1f}, 0.3, 8, 1);
        }
    });
}

void PieceNodeView::SetSprite(std::string_view sprite, int entry, double delay) {
    if (std::optional<PieceParts> look = PieceParts::Of(sprite, entry)) {
        Later(delay, [this, parts = std::move(*look)] { ShowParts(parts); });
        return;
    }
    std::string picture = GameArt::SpriteFor(sprite, entry);
    if (picture.empty()) {
        owner_.ReportMissing(sprite);
        return;
    }
    Later(delay, [this, picture] { ShowPicture(picture); });
}

void PieceNodeView::ShowPicture(const std::string& picture) {
    Image* image = image_.Get();
    if (!image) return;
    if (crossFadeNext_ && !image->sprite.empty() && image->sprite != picture) {
        // The old picture on top, fading out over half a second, uncovers the new one.
        auto* old = image->Create<Image>("CrossFade", image->sprite);
        old->size = image->size;
        old->sortOrder = 100;
        Tweens::Eased(Tweens::Fade(*old, 0.f, 0.5), Ease::InOutSine)->OnComplete([handle = WeakNode<Image>(old)] {
            if (Image* fading = handle.Get()) fading->Destroy();
        });
    }
    crossFadeNext_ = false;
    image->sprite = picture;
}

void PieceNodeView::ShowParts(const PieceParts& look) {
    Image* image = image_.Get();
    if (!image) return;
    image->sprite = look.body;
    parts_.resize(look.parts.size());
    for (size_t i = 0; i < look.parts.size(); ++i) {
        const PiecePart& part = look.parts[i];
        Image* node = parts_[i].Get();
        if (!node) {
            node = image->Create<Image>("Part", part.sprite);
            node->size = part.size;
            node->position = part.offset;
            node->sortOrder = static_cast<int>(i) + 1;
            node->active = part.shown;
            parts_[i] = node;
            continue;
        }
        node->sprite = part.sprite;
        if (part.shown) {
            // Back on the piece (a box made solid); a part already there keeps what it is doing (a
            // turning wheel).
            if (!node->active || node->name == "PartGoing") {
                Tweens::Kill(*node);
                node->name = "Part", node->active = true;
                node->alpha = 1, node->scale = {1, 1}, node->rotation = 0, node->position = part.offset;
            }
            continue;
        }
        if (!node->active || node->name == "PartGoing") continue;
        // The part leaves from its own place on the piece.
        node->name = "PartGoing";
        node->sortOrder = 50;
        std::shared_ptr<Tween> last;
        switch (look.going) {
            case PieceParts::Going::Pull:
                // Pulled up out of the soil, and gone as it flies to its goal.
                Tweens::Eased(Tweens::MoveY(*node, part.offset.y + 26, 0.25), Ease::OutBack);
                last = Tweens::Eased(Tweens::Fade(*node, 0.f, 0.3), Ease::InQuad);
                break;
            case PieceParts::Going::Jump:
                // A leap up and off the side of the tree.
                Tweens::Eased(Tweens::MoveX(*node, part.offset.x * 2.2f, 0.5), Ease::Linear);
                Tweens::Eased(Tweens::MoveY(*node, part.offset.y + 40, 0.5), Ease::OutQuad);
                Tweens::Rotate(*node, part.offset.x < 0 ? 40.f : -40.f, 0.5);
                last = Tweens::Eased(Tweens::Fade(*node, 0.f, 0.5), Ease::InCubic);
                break;
            case PieceParts::Going::Pop:
                Tweens::PunchScale(*node, {0.35f, 0.35f}, 0.15, 2, 1);
                last = Tweens::Eased(Tweens::Scale(*node, 0.f, 0.25), Ease::InBack);
                last->SetDelay(0.12);
                break;
        }
        last->OnComplete([handle = WeakNode<Image>(node), offset = part.offset] {
            if (Image* gone = handle.Get()) {
                gone->active = false, gone->name = "Part";
                gone->alpha = 1, gone->scale = {1, 1}, gone->rotation = 0, gone->position = offset;
            }
        });
    }
}

void PieceNodeView::TurnWheels() {
    // The wheels roll the way it drives (off the nearer half's far edge) and the body rocks on them.
    Image* image = image_.Get();
    if (!image) return;
    const float turn = rest_.x < 0 ? -360.f : 360.f;  // clockwise rolls to the right
    for (const auto& handle : parts_) {
        if (Image* wheel = handle.Get()) {
            Tweens::Rotate(*wheel, wheel->rotation + turn, 0.45)->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
        }
    }
    Tweens::ShakeRotation(*image, 3.0, 2.f, 8, 0, false);
}

void PieceNodeView::ShowCounter(int value, double delay) {
    Later(delay, [this, value] {
        Image* image = image_.Get();
        if (!image) return;
        Label* counter = counter_.Get();
        if (!counter) {
            // The basket's own count, written on its band in the house's dark outline colour.
            counter = image->Create<Label>("Counter", "", 40);
            counter->size = {100, 40};
            counter->position = {0, -18};
            counter->sortOrder = 60;
            counter->color = Color::Bytes(0x4B, 0x2E, 0x83);
            counter_ = counter;
        } else if (counter->Text() != std::to_string(value)) {
            Tweens::Kill(*counter, true);
            Tweens::PunchScale(*counter, {0.4f, 0.4f}, 0.3, 6, 1);
        }
        counter->SetNumber(value);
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
