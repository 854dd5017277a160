// SPDX-License-Identifier: MIT
// FTVector: the engine's growable array (capacity 256, then doubling).
#ifndef KSFONTMGR_GLYPH_FT_VECTOR_H
#define KSFONTMGR_GLYPH_FT_VECTOR_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace ks::glyph {

// Holds elements in one owned array of default-constructed items, of which the first `count` are
// in use. Appends, reserve and shrink_to_fit change the capacity through Reallocate, which moves
// the elements to a new array, so pointers, references and iterators into the old one no longer
// hold. Deleting the copy operations also leaves the type without moves.
template <class T>
class FTVector {
public:
    FTVector() = default;
    ~FTVector() = default;
    FTVector(const FTVector&) = delete;
    FTVector& operator=(const FTVector&) = delete;

    uint64_t size() const { return count; }
    uint64_t capacity() const { return room; }
    bool empty() const { return count == 0; }

    T& operator[](uint64_t i) { return items[i]; }
    const T& operator[](uint64_t i) const { return items[i]; }
    // Needs a non-empty vector: with a count of 0 the index wraps.
    T& back() { return items[count - 1]; }
    const T& back() const { return items[count - 1]; }
    T* begin() { return items.get(); }
    T* end() { return items.get() + count; }
    const T* begin() const { return items.get(); }
    const T* end() const { return items.get() + count; }

    void push_back(const T& value) {
        if (count == room) Reallocate(GrownCapacity(room));
        items[count++] = value;
    }
    void push_back(T&& value) {
        if (count == room) Reallocate(GrownCapacity(room));
        items[count++] = std::move(value);
    }

    // Grows by the append rule until at least `n` elements fit.
    void reserve(uint64_t n) {
        // From 256, a request for 600 goes through 512 to 1024; one that already fits changes
        // nothing.
        uint64_t grown = room;
        while (grown < n) grown = GrownCapacity(grown);
        if (grown != room) Reallocate(grown);
    }

    // Gives back the spare room of a vector that is complete.
    void shrink_to_fit() {
        // A later append doubles from the exact size, so 300 elements grow to 600; an empty vector
        // drops its array and restarts at 256.
        if (room != count) Reallocate(count);
    }

    static uint64_t GrownCapacity(uint64_t capacity) { return capacity == 0 ? 256 : capacity * 2; }

private:
    void Reallocate(uint64_t newRoom) {
        std::unique_ptr<T[]> fresh(newRoom ? new T[newRoom] : nullptr);
        for (uint64_t i = 0; i < count; ++i) fresh[i] = std::move(items[i]);
        items = std::move(fresh);
        room = newRoom;
    }

    uint64_t room = 0;
    uint64_t count = 0;
    std::unique_ptr<T[]> items;
};

}  // namespace ks::glyph

#endif
