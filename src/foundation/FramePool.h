#pragma once

#include <cstddef>

namespace pomerel {

// Memory for the frames of the game's sequences (Task coroutines).  A tap starts half a dozen of
// them and ends them all again, thousands of times a level when the simulator plays, so a freed
// frame is kept for the next frame of its size instead of going back to the general allocator.
// Sizes are rounded up to 64 bytes; frames above 2 KiB, and every frame in the sanitizer build
// (whose checks should see each frame come and go), use the general allocator.  Each thread keeps
// its own free frames and hands them back when it ends.
class FramePool {
public:
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;
};

}  // namespace pomerel
