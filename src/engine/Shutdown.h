#pragma once

namespace pomerel {

// Ends everything the engine and the game's services run, in an order that never reaches a part
// already gone:
//   1. the scenes and the overlay (their destructors still find every service running);
//   2. every tween;
//   3. every singleton, newest first (each service touches in its constructor what it needs at its
//      end, so that part is older and outlives it), with the sound device and the other installed
//      services registered beside them;
//   4. the main timeline, with whatever still waits on it.
// The game calls it as it quits, the frame benchmarks when they are done.  Afterwards the first use
// of a service makes a fresh one, as at start.
void ShutDownEngine();

}  // namespace pomerel
