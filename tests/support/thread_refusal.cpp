// SPDX-License-Identifier: MIT
#include "support/thread_refusal.h"

#include <limits.h>
#include <pthread.h>

namespace {

// Starts from the current defaults and changes only the stack size, so the other default
// attributes stay as they were.
bool SetDefaultStack(size_t bytes) {
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) return false;
    const bool set =
        pthread_attr_setstacksize(&attributes, bytes) == 0 && pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    return set;
}

}  // namespace

NoNewThreads::NoNewThreads() {
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) return;
    // Refusal starts only if the old size is known and not below the minimum, since
    // pthread_attr_setstacksize rejects smaller values and the destructor could not restore it.
    const bool known = pthread_attr_getstacksize(&attributes, &stackBefore_) == 0 &&
                       stackBefore_ >= size_t(PTHREAD_STACK_MIN);
    pthread_attr_destroy(&attributes);
    // 2^47 bytes: more than a process's whole user address space.
    refusing_ = known && SetDefaultStack(size_t(1) << 47);
}

NoNewThreads::~NoNewThreads() {
    if (refusing_) SetDefaultStack(stackBefore_);
}
