#include "foundation/FramePool.h"

#include <array>
#include <new>
#include <utility>

namespace pomerel {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kSizes = 32;  // 64 bytes to 2 KiB

// A free frame holds the next free frame of its size.
struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, kSizes> first{};
    ~FreeLists() {
        for (FreeFrame* frame : first) {
            while (frame) ::operator delete(std::exchange(frame, frame->next));
        }
    }
};

thread_local FreeLists freeLists;

// The size class of a frame of `size` bytes, or kSizes when it is not pooled.
std::size_t ClassOf(std::size_t size) { return kPooled && size > 0 ? (size - 1) / kStep : kSizes; }

}  // namespace

void* FramePool::Take(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kSizes) return ::operator new(size);
    FreeFrame*& first = freeLists.first[sizeClass];
    if (!first) return ::operator new((sizeClass + 1) * kStep);
    return std::exchange(first, first->next);
}

void FramePool::Give(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kSizes) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& first = freeLists.first[sizeClass];
    first = ::new (frame) FreeFrame{first};
}

}  // namespace pomerel
