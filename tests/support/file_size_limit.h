// SPDX-License-Identifier: MIT
// The file-size limit of a process (RLIMIT_FSIZE), which Windows lacks.
#ifndef KS_TEST_SUPPORT_FILE_SIZE_LIMIT_H
#define KS_TEST_SUPPORT_FILE_SIZE_LIMIT_H

#include <cstdint>

// Lowers this process's file-size limit to `bytes`, for good: call it in a
// child process. False where there is none (Windows).
bool LowerFileSizeLimit(uint64_t bytes);

#endif
