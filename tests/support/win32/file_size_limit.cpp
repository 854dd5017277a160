// SPDX-License-Identifier: MIT
#include "support/file_size_limit.h"

// Changes no limit and answers false whatever size is asked for.
bool LowerFileSizeLimit(uint64_t) { return false; }
