// SPDX-License-Identifier: MIT
// The stamps of many entries of one open folder, the system asked on two
// threads at once for a long list.
#ifndef KSFONTMGR_PLATFORM_FOLDER_STAMPS_H
#define KSFONTMGR_PLATFORM_FOLDER_STAMPS_H

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/file_stamp.h"

namespace ks::platform {

// Lists from this many names on are split in two halves, the first stamped
// on a second thread: below it, starting the thread costs what it saves.
inline constexpr size_t kSplitStampsFrom = 1024;

// The stamp of each name (no '/') in `folder`, in order, as
// OpenedFolder::StampOf gives it. Without a second thread, one by one.
std::vector<FileStamp> StampsOf(const OpenedFolder& folder, const std::vector<std::string_view>& names,
                                size_t splitFrom = kSplitStampsFrom);

}  // namespace ks::platform

#endif
