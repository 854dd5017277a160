// SPDX-License-Identifier: MIT
#include "registry/loaded_stamps.h"

#include <string_view>

#include "platform/folder_stamps.h"
#include "platform/trace.h"

namespace ks::registry {

// Compares recorded stamps with fresh ones and stops at the first difference, returning a fixed
// string as the reason. The stamps of folder entries are queued up front; while they are being
// taken, files registered by path are checked, then each folder ahead of its own files. An
// inconclusive load counts as changed before any stamp is asked for.
const char* LoadedStamps::Changed(size_t stampAheadFrom) const {
    if (!loaded) return nullptr;
    if (!conclusive) return "the last load was not conclusive";
    // The files' stamps are asked as a load asks them: queued folder after
    // folder, a large set's on a second thread while this one compares.
    platform::FolderStamper stamper(folders.size(), stampAheadFrom);
    std::vector<std::vector<std::string_view>> names(folders.size());
    std::vector<std::vector<platform::FileStamp>> stamps(folders.size());
    std::vector<size_t> queued(folders.size());
    for (size_t f = 0; f < folders.size(); ++f) {
        names[f].reserve(folders[f].files.size());
        for (const auto& file : folders[f].files) names[f].push_back(file.first);
        // Sized before Queue is given the pointer, because a later resize could move the slots
        // that the stamper fills.
        stamps[f].resize(names[f].size());
        queued[f] = stamper.Queue(folders[f].path, names[f].data(), stamps[f].data(), names[f].size());
    }
    stamper.Close();
    for (const auto& [path, stamp] : paths) {
        if (platform::StampOf(path) != stamp) {
            KS_TRACE_AT(kIndex, 2, "%s: changed since the load", path.c_str());
            return "a file registered by path changed";
        }
    }
    for (size_t f = 0; f < folders.size(); ++f) {
        const Folder& folder = folders[f];
        // The loop below asks only about recorded names, so a file added since the load can show
        // only in the folder's own stamp.
        if (platform::StampOf(folder.path) != folder.stamp) {
            KS_TRACE_AT(kIndex, 2, "%s: folder changed since the load", folder.path.c_str());
            return "a folder changed";
        }
        for (size_t i = 0; i < folder.files.size(); ++i) {
            // The slot may be read only after Await, as the second thread may still be filling it;
            // kNoFolder leaves nothing to wait for.
            if (queued[f] != platform::FolderStamper::kNoFolder) stamper.Await(queued[f], i);
            if (stamps[f][i] != folder.files[i].second) {
                KS_TRACE_AT(kIndex, 2, "%s/%s: changed since the load", folder.path.c_str(),
                            folder.files[i].first.c_str());
                return "a file changed";
            }
        }
    }
    return nullptr;
}

}  // namespace ks::registry
