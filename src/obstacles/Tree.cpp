#include "obstacles/Tree.h"

// The tree is all properties: the framework's countdown and death do the rest.
