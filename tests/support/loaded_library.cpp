#include "support/loaded_library.h"

#include <dlfcn.h>

LoadedLibraryCopy::LoadedLibraryCopy(const std::filesystem::path& library,
                                     const std::filesystem::path& copy) {
    std::filesystem::copy_file(library, copy, std::filesystem::copy_options::overwrite_existing);
    handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
}

LoadedLibraryCopy::~LoadedLibraryCopy() {
    if (handle_) dlclose(handle_);
}
