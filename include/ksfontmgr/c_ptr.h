// SPDX-License-Identifier: MIT
// C_ptr: counted pointer to an object that carries its own count.
#ifndef KSFONTMGR_C_PTR_H
#define KSFONTMGR_C_PTR_H

// T's first field is its reference count, a 32-bit member named `refs`
// (plain, not atomic: one thread of use).  Each C_ptr holding an object adds
// one to it; releasing the last one deletes the object.  A null C_ptr
// touches no count; copies share the object.
template <class T>
class C_ptr {
public:
    C_ptr() = default;
    C_ptr(T* p) : p_(p) {
        if (p_) ++p_->refs;
    }
    C_ptr(const C_ptr& other) : p_(other.p_) {
        if (p_) ++p_->refs;
    }
    ~C_ptr() { Release(); }

    C_ptr& operator=(const C_ptr& other) {
        if (p_ == other.p_) return *this;
        Release();
        p_ = other.p_;
        if (p_) ++p_->refs;
        return *this;
    }

    // Drops this reference (deleting the object with the last one) and
    // becomes null.
    void Release() {
        if (p_ && --p_->refs == 0) Destroy(p_);
        p_ = nullptr;
    }

    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    // Out of line: once inlined, g++ cannot tell that a count above zero
    // keeps the object alive and reports every later use as use-after-free.
    [[gnu::noinline]] static void Destroy(T* p) { delete p; }

    T* p_ = nullptr;
};

#endif
