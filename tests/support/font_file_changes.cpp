// SPDX-License-Identifier: MIT
#include "support/font_file_changes.h"

#include <fcntl.h>
#include <sys/stat.h>

bool SetModifiedTime(const std::string& path, int64_t modifiedNs) {
    // UTIME_OMIT leaves the access time alone. A modifiedNs of 1'500'000'000 is split into 1 s and
    // 500'000'000 ns.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(modifiedNs / 1'000'000'000), long(modifiedNs % 1'000'000'000)}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
