#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/PieceView.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace pomerel {

class BoardView;
class Tween;
struct PieceParts;

// One piece's picture on the level screen: an image in the board's block or cover layer, moved,
// shown and removed by tweens at the delays the model asks for.  A piece drawn in parts (PieceParts)
// has its parts as child pictures; a basket writes its counter on itself.
class PieceNodeView : public PieceView {
public:
    PieceNodeView(BoardView& owner, Image& image);
    ~PieceNodeView() override;

    void Play(std::string_view state, double delay) override;
    void SetSprite(std::string_view sprite, int entry, double delay) override;
    void ShowCounter(int value, double delay) override;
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
    void ShowPicture(const std::string& picture);
    void ShowParts(const PieceParts& look);
    void TurnWheels();

    BoardView& owner_;
    WeakNode<Image> image_;
    WeakNode<Image> glow_;
    std::vector<WeakNode<Image>> parts_;
    WeakNode<Label> counter_;
    // The next picture change fades across from the old picture (a chameleon changing colour).
    bool crossFadeNext_ = false;
    std::shared_ptr<Tween> move_, land_;
    Vector2 rest_;  // where the piece comes to rest: the end of its last move
};

}  // namespace pomerel
