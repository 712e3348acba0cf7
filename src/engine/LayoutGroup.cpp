/*
 * Places a node's active children in two passes, first adding up their scaled sizes and the gaps,
 * then setting anchors and positions, which take effect at the next layout update.
 */
#include "engine/LayoutGroup.h"

namespace pomerel::LayoutGroup {
namespace {

void Arrange(Node& parent, float spacing, bool row) {
    float total = 0;
    int count = 0;
    for (const auto& child : parent.Children()) {
        if (!child->active || child->IsDestroyed()) continue;
        total += (row ? child->size.x * child->scale.x : child->size.y * child->scale.y);
        ++count;
    }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Rows run left to right, columns top to bottom, centred on the parent's middle.
    float at = -total / 2;
    for (const auto& child : parent.Children()) {
        if (!child->active || child->IsDestroyed()) continue;
        const float extent = row ? child->size.x * child->scale.x : child->size.y * child->scale.y;
        // With both anchors at one point, the child's rectangle is exactly its `size`, as the sums
        // assume.
        child->anchorMin = child->anchorMax = {0.5f, 0.5f};
        // Two children 100 wide with spacing 10 total 210, so `at` starts at -105 and middle
        // pivots land at -55 and 55.
        const float centre = at + extent * (row ? child->pivot.x : 1 - child->pivot.y);
        if (row) {
            child->position.x = centre;
        } else {
            child->position.y = -centre;
        }
        at += extent + spacing;
    }
}

}  // namespace

void Row(Node& parent, float spacing) {
    Arrange(parent, spacing, true);
}
void Column(Node& parent, float spacing) {
    Arrange(parent, spacing, false);
}

}  // namespace pomerel::LayoutGroup
