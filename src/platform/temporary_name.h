// SPDX-License-Identifier: MIT
// The names of the temporary files that writes of the cache folder go
// through, and how a later write tells that one was left behind.
#ifndef KSFONTMGR_PLATFORM_TEMPORARY_NAME_H
#define KSFONTMGR_PLATFORM_TEMPORARY_NAME_H

#include <cstdint>
#include <string>

namespace ks::platform {

// ".NAME.PID.SECONDS.N.tmp": the writer's process id, the wall clock in
// seconds since the epoch when it began, and a count of the writes of that
// process.
std::string TemporaryName(const std::string& name, int64_t pid, int64_t seconds, unsigned count);

// Whether `entry` is a temporary file of a file ending in `extension` whose
// writer is gone (ProcessGone) or began more than kStaleTemporarySeconds
// before `nowSeconds` (a stopped writer, or a reused process id). A writer
// that is still writing just fails its rename.
inline constexpr int64_t kStaleTemporarySeconds = 600;
bool IsStaleTemporary(const std::string& entry, const std::string& extension, int64_t nowSeconds);

// The extension of `name` from its last dot ("" without one).
std::string ExtensionOf(const std::string& name);

}  // namespace ks::platform

#endif
