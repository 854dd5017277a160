// SPDX-License-Identifier: MIT
#include "platform/folder_stamps.h"

#include <string>
#include <system_error>
#include <thread>

namespace ks::platform {

namespace {

void StampRange(const OpenedFolder& folder, const std::vector<std::string_view>& names, size_t from,
                size_t to, std::vector<FileStamp>& stamps) {
    std::string name;  // the system wants the name terminated
    for (size_t i = from; i < to; ++i) {
        name.assign(names[i]);
        stamps[i] = folder.StampOf(name);
    }
}

}  // namespace

std::vector<FileStamp> StampsOf(const OpenedFolder& folder, const std::vector<std::string_view>& names,
                                size_t splitFrom) {
    std::vector<FileStamp> stamps(names.size());
    size_t half = 0;
    std::thread helper;
    if (names.size() >= splitFrom && names.size() >= 2) {
        try {
            half = names.size() / 2;
            // Writes only its own half of the stamps: nothing is shared but what it reads.
            helper = std::thread(StampRange, std::cref(folder), std::cref(names), size_t(0), half,
                                 std::ref(stamps));
        } catch (const std::system_error&) {
            half = 0;
        }
    }
    StampRange(folder, names, half, names.size(), stamps);
    if (helper.joinable()) helper.join();
    return stamps;
}

}  // namespace ks::platform
