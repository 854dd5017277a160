// SPDX-License-Identifier: MIT
// A shared library loaded with dlopen for the object's lifetime (the
// stand-in for a host library in the process).
#ifndef KS_TEST_SUPPORT_LOADED_LIBRARY_H
#define KS_TEST_SUPPORT_LOADED_LIBRARY_H

#include <string>

#include "support/platform_skip.h"

// The file name a stand-in of the host library "M4XLibs.dll" is loaded
// under, so that the library finds it.
inline constexpr const char* kHostLibraryFile = KS_POSIX_OR_WINDOWS("libM4XLibs.so", "M4XLibs.dll");

class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

#endif
