// SPDX-License-Identifier: MIT
// What a load of the font folders was made from, to tell later, by the
// same stamps as the font index, whether it still holds.
#ifndef KSFONTMGR_REGISTRY_LOADED_STAMPS_H
#define KSFONTMGR_REGISTRY_LOADED_STAMPS_H

#include <string>
#include <utility>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/folder_stamps.h"

namespace ks::registry {

// The stamps a load was made from: every folder scanned and every file
// registration used (with the metrics file of a Type 1 font), so that a
// later check can tell, by the same stamps, whether the load still holds.
struct LoadedStamps {
    struct Folder {
        std::string path;  // UTF-8
        platform::FileStamp stamp;
        std::vector<std::pair<std::string, platform::FileStamp>> files;  // entry name, stamp
    };
    std::vector<Folder> folders;
    std::vector<std::pair<std::string, platform::FileStamp>> paths;  // files registered by full path
    bool loaded = false;                                             // a load was recorded
    // False when the load proves nothing about a later state: it stopped
    // early, or a stamp was taken too close to a change to be trusted.
    bool conclusive = true;

    // Why the recorded load no longer holds; null when every stamp is as
    // recorded (or nothing was recorded). The files' stamps are asked ahead
    // on a second thread from `stampAheadFrom` names on, as a load asks them.
    const char* Changed(size_t stampAheadFrom = platform::kStampAheadFrom) const;
};

}  // namespace ks::registry

#endif
