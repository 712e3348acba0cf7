#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pomerel {

// Pieces of one kind, made one after another and kept until their board goes (a removed piece may
// still have a delayed call or an animation pending).  They are stored in chunks of 64, so a new
// piece costs no allocation of its own and the pieces of a board lie close together.  They are
// destroyed in the order they were made.
template <class T>
class PieceArena {
public:
    PieceArena() = default;
    PieceArena(const PieceArena&) = delete;
    PieceArena& operator=(const PieceArena&) = delete;
    ~PieceArena() {
        for (size_t i = 0; i < count; ++i) std::destroy_at(At(i));
    }

    template <class... Args>
    T* Make(Args&&... args) {
        if (count == chunks.size() * kChunk) chunks.push_back(std::make_unique<Chunk>());
        T* made = ::new (Place(count)) T(std::forward<Args>(args)...);
        ++count;
        return made;
    }

private:
    static constexpr size_t kChunk = 64;
    struct Chunk {
        alignas(T) std::byte bytes[sizeof(T) * kChunk];
    };

    void* Place(size_t i) { return chunks[i / kChunk]->bytes + sizeof(T) * (i % kChunk); }
    T* At(size_t i) { return std::launder(static_cast<T*>(Place(i))); }

    std::vector<std::unique_ptr<Chunk>> chunks;
    size_t count = 0;
};

}  // namespace pomerel
