/*
 * Builds the frame from eight plain coloured images, four for each band, all children of one
 * container. Every strip is tied to a side of the container by its anchors, so resizing the
 * container is enough to refit the whole frame.
 */
#include "engine/FocusFrame.h"

#include "engine/Image.h"

namespace pomerel {

namespace {

// One side: `thickness` units wide, its inner edge `margin` outside the frame's rectangle.
void AddEdge(Node& frame, int side, float thickness, float margin, Color color) {
    auto* edge = frame.Create<Image>("Edge");
    edge->color = color;
    // The strip's centre lies half its thickness beyond the margin, and the span covers the
    // overhang at both ends so that neighbouring strips meet at the corners.
    const float out = margin + thickness / 2, span = 2 * (margin + thickness);
    const bool horizontal = side < 2;
    if (horizontal) {
        const float y = side == 0 ? 1.f : 0.f;
        edge->anchorMin = {0, y}, edge->anchorMax = {1, y};
        edge->size = {span, thickness}, edge->position = {0, side == 0 ? out : -out};
    } else {
        const float x = side == 3 ? 1.f : 0.f;
        edge->anchorMin = {x, 0}, edge->anchorMax = {x, 1};
        edge->size = {thickness, span}, edge->position = {side == 3 ? out : -out, 0};
    }
}

}  // namespace

Node* CreateFocusFrame(Node& parent, std::string name, float margin) {
    auto* frame = parent.Create<Node>(std::move(name));
    for (int side = 0; side < 4; ++side) AddEdge(*frame, side, 14, margin, Color::Bytes(92, 62, 168));
    // With margin 3 the dark band covers 3 to 17 units outside the edge and the core 7 to 13,
    // which leaves 4 units of purple on both sides.
    for (int side = 0; side < 4; ++side) AddEdge(*frame, side, 6, margin + 4, Color::Bytes(255, 201, 60));
    return frame;
}

}  // namespace pomerel
