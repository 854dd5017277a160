// SPDX-License-Identifier: MIT
#include "support/scoped_env.h"

#include <cstdlib>

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, because a later setenv may invalidate
    // getenv's pointer. An unset variable leaves old_ empty, so the destructor removes it again.
    if (const char* old = std::getenv(name)) old_ = old;
    PutEnvironment(name, value);
}

ScopedEnv::~ScopedEnv() { PutEnvironment(name_.c_str(), old_ ? old_->c_str() : nullptr); }

void PutEnvironment(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}
