// SPDX-License-Identifier: MIT
#include "support/thread_refusal.h"

// Has no effect on Windows; threads can still be created during its lifetime.
NoNewThreads::NoNewThreads() = default;

NoNewThreads::~NoNewThreads() = default;
