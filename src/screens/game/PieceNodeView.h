#pragma once

#include <string>

#include <functional>
#include <memory>
#include "board/PieceView.h"
#include "engine/Image.h"

namespace pomerel {

class BoardView;
class Tween;

// One piece's picture on the level screen: an image in the board's block or cover layer, moved,
// shown and removed by tweens at the delays the model asks for.
class PieceNodeView : public PieceView {
public:
    PieceNodeView(BoardView& owner, Image& image);
    ~PieceNodeView() override;

    void Play(std::string_view state, double delay) override;
    void SetSprite(std::string_view sprite, int entry, double delay) override;
    void Place(Vector2 position) override;
    void MoveTo(Vector2 target, double duration, PieceEase ease, double delay) override;
    void Land(float bump, double delay) override;
    void SetVisible(bool visible, double delay) override;
    void SetConnected(bool connected) override;
    void BringToFront() override;
    void Remove(double delay) override;

    Image* Node() const { return image_.Get(); }

private:
    // Runs fn after `delay` while the picture exists (at once for no delay).
    void Later(double delay, std::function<void()> fn);
    void StopMovement();

    BoardView& owner_;
    WeakNode<Image> image_;
    WeakNode<Image> glow_;
    std::shared_ptr<Tween> move_, land_;
    Vector2 rest_;  // where the piece comes to rest: the end of its last move
};

}  // namespace pomerel
