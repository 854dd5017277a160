// SPDX-License-Identifier: MIT
#include "defaults.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Locates the sample data font file from the program's own path, read from Linux's /proc/self/exe,
// so the working directory does not matter; if that link cannot be read, the result is an empty
// string.
fs::path ExecutableDirectory() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::string DefaultDataFontFile() {
    fs::path here = ExecutableDirectory();
    if (here.empty()) return {};
    // The file beside the program wins over the installed one.
    for (const fs::path& candidate :
         {here / KSFONT_DATA_FILE_NAME, here / ".." / KSFONT_DATA_INSTALL_DIR / KSFONT_DATA_FILE_NAME}) {
        if (IsFile(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}
