// SPDX-License-Identifier: MIT
#include "support/loaded_library.h"

#include <dlfcn.h>

// RTLD_NOW makes an unresolved function fail the load here, leaving handle_ null.
LoadedLibrary::LoadedLibrary(const std::string& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

LoadedLibrary::~LoadedLibrary() {
    if (handle_) dlclose(handle_);
}
