// SPDX-License-Identifier: MIT
#include "support/loaded_library.h"

#include <windows.h>

#include <filesystem>

// Keeps a library loaded for the object's lifetime; a failed load leaves a null handle, which the
// destructor skips.
LoadedLibrary::LoadedLibrary(const std::string& path)
    : handle_(LoadLibraryW(std::filesystem::path(std::u8string(path.begin(), path.end())).c_str())) {}

LoadedLibrary::~LoadedLibrary() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}
