// SPDX-License-Identifier: MIT
// Finding a library already loaded into the process.
#ifndef KSFONTMGR_PLATFORM_HOST_MODULE_H
#define KSFONTMGR_PLATFORM_HOST_MODULE_H

#include <string>

namespace ks::platform {

// Full path of the loaded ELF object that stands for the Windows module
// `windowsName` ("X.dll" is "libX.so", version suffixes allowed). False when
// it is not loaded or its path does not fit PATH_MAX.
bool LoadedModulePath(const char16_t* windowsName, std::u16string& path);

}  // namespace ks::platform

#endif
