#pragma once

#include "engine/Node.h"

namespace pomerel {

// Lines up a node's active children one after another (the goal panel's mission icons, a row of
// booster buttons, a column of shop entries), centred in the parent, each taking its own width or
// height plus the spacing.  Run it again after showing, hiding or resizing a child.
namespace LayoutGroup {

void Row(Node& parent, float spacing = 0);
void Column(Node& parent, float spacing = 0);

}  // namespace LayoutGroup
}  // namespace pomerel
