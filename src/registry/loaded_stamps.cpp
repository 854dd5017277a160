// SPDX-License-Identifier: MIT
#include "registry/loaded_stamps.h"

#include "platform/trace.h"

namespace ks::registry {

const char* LoadedStamps::Changed() const {
    if (!loaded) return nullptr;
    if (!conclusive) return "the last load was not conclusive";
    for (const auto& [path, stamp] : paths) {
        if (platform::StampOf(path) != stamp) {
            KS_TRACE_AT(kIndex, 2, "%s: changed since the load", path.c_str());
            return "a file registered by path changed";
        }
    }
    for (const Folder& folder : folders) {
        if (platform::StampOf(folder.path) != folder.stamp) {
            KS_TRACE_AT(kIndex, 2, "%s: folder changed since the load", folder.path.c_str());
            return "a folder changed";
        }
        const platform::OpenedFolder open(folder.path);
        for (const auto& [name, stamp] : folder.files) {
            if (open.StampOf(name) != stamp) {
                KS_TRACE_AT(kIndex, 2, "%s/%s: changed since the load", folder.path.c_str(), name.c_str());
                return "a file changed";
            }
        }
    }
    return nullptr;
}

}  // namespace ks::registry
