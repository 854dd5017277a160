// A copy of a shared library under another name, loaded with dlopen for
// the object's lifetime (the stand-in for a host library in the process).
#ifndef KS_TEST_SUPPORT_LOADED_LIBRARY_H
#define KS_TEST_SUPPORT_LOADED_LIBRARY_H

#include <filesystem>

class LoadedLibraryCopy {
public:
    LoadedLibraryCopy(const std::filesystem::path& library, const std::filesystem::path& copy);
    ~LoadedLibraryCopy();
    LoadedLibraryCopy(const LoadedLibraryCopy&) = delete;
    LoadedLibraryCopy& operator=(const LoadedLibraryCopy&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

#endif
