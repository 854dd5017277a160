// SPDX-License-Identifier: MIT
#include "defaults.h"

#include <filesystem>
#include <system_error>

#include "system.h"

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::string DefaultDataFontFile() {
    fs::path here = ExecutablePath().parent_path();
    if (here.empty()) return {};
    for (const fs::path& candidate :
         {here / KSFONT_DATA_FILE_NAME, here / ".." / KSFONT_DATA_INSTALL_DIR / KSFONT_DATA_FILE_NAME}) {
        if (IsFile(candidate)) return Utf8Of(candidate.lexically_normal());
    }
    return {};
}
