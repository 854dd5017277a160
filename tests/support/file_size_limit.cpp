// SPDX-License-Identifier: MIT
#include "support/file_size_limit.h"

#include <sys/resource.h>

bool LowerFileSizeLimit(uint64_t bytes) {
    // The hard limit drops too, so an unprivileged process cannot raise it again.
    const struct rlimit low = {rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_FSIZE, &low) == 0;
}
