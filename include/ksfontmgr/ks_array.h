// SPDX-License-Identifier: MIT
// KsSArray, KsTArray: the growable arrays that cross the interface.
#ifndef KSFONTMGR_KS_ARRAY_H
#define KSFONTMGR_KS_ARRAY_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "failures.h"

// Capacity after appending to a full array of `count` elements:
// 5, then +5 while below 50, then +10%.
inline uint32_t KsGrownCapacity(uint32_t count, uint32_t capacity) {
    if (count < 5) return 5;
    if (count < 50) return count + 5;
    return capacity + capacity / 10;
}

// Throws KsStrongAssertFailed when `n` slots of T take more bytes than a
// 32-bit count can tell (the limit of kernel and number storage).
template <class T>
inline void KsCheck32BitSize(uint32_t n) {
    if (uint64_t(n) * sizeof(T) > 0xFFFFFFFFull) throw KsStrongAssertFailed();
}

// Storage for elements with construction and destruction (array new/delete,
// as the host does it, since both sides grow and free these arrays).
template <class T>
struct KsObjectStorage {
    static constexpr bool kConstructs = true;
    static T* Allocate(uint32_t n) { return new T[n]; }
    static void Release(T* p) { delete[] p; }
};

// Zero-filled storage for small plain records, from the C heap; a refused
// request fails as the global allocation operator does.
template <class T>
struct KsPlainStorage {
    static_assert(std::is_trivially_copyable<T>::value, "plain storage holds plain records");
    static constexpr bool kConstructs = false;
    static T* Allocate(uint32_t n) {
        void* p = std::calloc(n ? n : 1, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    static void Release(T* p) { std::free(p); }
};

// Storage of KsTArray: zero-filled numbers from the C heap.
template <class T>
struct KsNumberStorage {
    static constexpr bool kConstructs = false;
    static T* Allocate(uint32_t n) {
        KsCheck32BitSize<T>(n);
        return static_cast<T*>(KsZeroAllocate(size_t(n) * sizeof(T)));
    }
    static void Release(T* p) { KsZeroRelease(p); }
};

template <class T, class Storage = KsObjectStorage<T>>
class KsSArray {
public:
    KsSArray() = default;
    // Copies into storage of exactly the source's count (none when it has none).
    KsSArray(const KsSArray& other) {
        if (other.count_ == 0) return;
        data_ = Storage::Allocate(other.count_);
        capacity_ = other.count_;
        CopyElements(data_, other.data_, other.count_);
        count_ = other.count_;
    }
    ~KsSArray() { RemoveAll(); }

    KsSArray& operator=(const KsSArray& other) {
        if (this == &other) return *this;
        if (capacity_ < other.count_) {
            // Allocated before the old storage goes, so a failure leaves
            // the target as it was.
            T* fresh = Storage::Allocate(other.count_);
            ReleaseStorage();
            data_ = fresh;
            capacity_ = other.count_;
        }
        count_ = other.count_;
        if (!other.data_) {
            ReleaseStorage();
            count_ = 0;
            return *this;
        }
        CopyElements(data_, other.data_, count_);
        return *this;
    }

    // Appends a copy of `value`; returns its index.
    int Add(const T& value) {
        if (count_ == capacity_) {
            uint32_t grown = KsGrownCapacity(count_, capacity_);
            T* fresh = Storage::Allocate(grown);
            try {
                CopyElements(fresh, data_, count_);
                fresh[count_] = value;
            } catch (...) {
                Storage::Release(fresh);
                throw;
            }
            if (count_ != 0) Storage::Release(data_);
            data_ = fresh;
            capacity_ = grown;
        } else {
            data_[count_] = value;
        }
        return int(count_++);
    }

    // Appends every element of `other`; when they do not fit, the storage is
    // replaced by storage of exactly the new count.
    void AddAll(const KsSArray& other) {
        const uint32_t added = other.count_;  // `other` may be this array
        if (count_ + added > capacity_) SetCapacity(count_ + added);
        for (uint32_t i = 0; i < added; ++i) data_[count_++] = other.data_[i];
    }

    // Reallocates to exactly n slots, keeping the first min(n, count) elements.
    void SetCapacity(uint32_t n) {
        if (n == capacity_) return;
        if (n == 0) {
            RemoveAll();
            return;
        }
        T* fresh = Storage::Allocate(n);
        if (n < count_) count_ = n;
        CopyElements(fresh, data_, count_);
        ReleaseStorage();
        data_ = fresh;
        capacity_ = n;
    }

    // Forgets the elements but keeps the storage (slots keep their values).
    void SetCountZero() { count_ = 0; }

    // Destroys every element and frees the storage.
    void RemoveAll() {
        ReleaseStorage();
        count_ = 0;
    }

    // Throws KsStrongAssertFailed for an index outside 0 .. Count() - 1, so
    // also for every index of an empty array and for Last() of one.
    T& operator[](int i) {
        Check(i);
        return data_[i];
    }
    const T& operator[](int i) const {
        Check(i);
        return data_[i];
    }
    T& Last() { return (*this)[int(count_) - 1]; }
    const T& Last() const { return (*this)[int(count_) - 1]; }

    uint32_t Count() const { return count_; }
    uint32_t Capacity() const { return capacity_; }
    T* Data() { return data_; }
    const T* Data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + count_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + count_; }

private:
    void Check(int i) const {
        if (i < 0 || i > int(count_) - 1) throw KsStrongAssertFailed();
    }
    static void CopyElements(T* to, const T* from, uint32_t n) {
        if (n == 0) return;
        if constexpr (Storage::kConstructs) {
            for (uint32_t i = 0; i < n; ++i) to[i] = from[i];
        } else {
            std::memcpy(static_cast<void*>(to), from, size_t(n) * sizeof(T));
        }
    }
    void ReleaseStorage() {
        if (capacity_ != 0) Storage::Release(data_);
        data_ = nullptr;
        capacity_ = 0;
    }

    T* data_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
};

// Base of KsTArray: numbers in zero-filled C heap storage, with the
// growth, copy and index rules of KsSArray.
template <class T>
class KsArrayBase {
public:
    static_assert(std::is_arithmetic<T>::value, "KsTArray holds numbers");

    KsArrayBase() = default;
    KsArrayBase(const KsArrayBase&) = default;
    KsArrayBase& operator=(const KsArrayBase&) = default;
    virtual ~KsArrayBase() = default;

    int Add(T value) { return items_.Add(value); }
    T& operator[](int i) { return items_[i]; }
    const T& operator[](int i) const { return items_[i]; }
    uint32_t Count() const { return items_.Count(); }
    uint32_t Capacity() const { return items_.Capacity(); }
    const T* Data() const { return items_.Data(); }

private:
    KsSArray<T, KsNumberStorage<T>> items_;
};

template <class T>
class KsTArray : public KsArrayBase<T> {
public:
    using KsArrayBase<T>::KsArrayBase;
    KsTArray() = default;
    KsTArray(const KsTArray&) = default;
    KsTArray& operator=(const KsTArray&) = default;
    ~KsTArray() override = default;
};

// One contour: x0, y0, x1, y1, ...
using KsContour = KsTArray<double>;

static_assert(sizeof(KsSArray<int>) == 16, "KsSArray is shared with the host");
static_assert(sizeof(KsTArray<double>) == 24, "KsTArray: vtable, data, count, capacity");

#endif
