// SPDX-License-Identifier: MIT
#include "platform/host_module.h"

#include <limits.h>
#include <link.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text_codec.h"

namespace ks::platform {

namespace {

// "X.dll" (any case of the extension) -> "libX.so"; other names stay.
std::string ElfFileName(const char16_t* windowsName) {
    std::string name = Utf16ToUtf8(windowsName);
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0)
        return "lib" + name.substr(0, name.size() - 4) + ".so";
    return name;
}

// "libX.so" itself or "libX.so" followed by a version such as ".1" or ".1.2".
bool MatchesWithVersion(const char* baseName, const std::string& wanted) {
    size_t n = wanted.size();
    if (std::strncmp(baseName, wanted.c_str(), n) != 0) return false;
    const char* rest = baseName + n;
    while (*rest) {
        if (rest[0] != '.' || rest[1] < '0' || rest[1] > '9') return false;
        ++rest;
        while (*rest >= '0' && *rest <= '9') ++rest;
    }
    return true;
}

struct Search {
    std::string wanted;
    std::string found;
};

int VisitObject(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    const char* path = info->dlpi_name;
    if (!path || !path[0]) return 0;
    const char* slash = std::strrchr(path, '/');
    if (!MatchesWithVersion(slash ? slash + 1 : path, search->wanted)) return 0;
    search->found = path;
    return 1;
}

// The loader records the path it was given; a relative one is made absolute.
std::string AbsolutePath(const std::string& path) {
    if (path[0] == '/') return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string absolute(resolved);
    std::free(resolved);
    return absolute;
}

}  // namespace

bool LoadedModulePath(const char16_t* windowsName, std::u16string& path) {
    if (!windowsName) return false;
    Search search{ElfFileName(windowsName), {}};
    if (!dl_iterate_phdr(&VisitObject, &search)) return false;
    std::string absolute = AbsolutePath(search.found);
    // A path that needs the whole buffer, terminator included, does not fit.
    if (absolute.empty() || absolute.size() >= PATH_MAX) return false;
    return Utf8ToUtf16(absolute.c_str(), absolute.size(), true, path);
}

}  // namespace ks::platform
