#include "obstacles/Clover.h"

// The clover's countdown and death are the framework's; what the clover does at the end of a move
// comes with its spreading rule.
