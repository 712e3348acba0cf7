#pragma once

#include <string>

#include "engine/Node.h"

namespace pomerel {

// The frame keyboard play draws round what it points at (the focused button, the board's cursor):
// a dark purple band with a warm yellow core, `margin` units outside the node's edges, seen on the
// light sky and on dark panels alike.  Size the returned node as the thing it frames.
Node* CreateFocusFrame(Node& parent, std::string name, float margin);

}  // namespace pomerel
