// SPDX-License-Identifier: MIT
// The host library's folder as a font directory.
#ifndef KSFONTMGR_LOOKUP_HOST_FOLDER_H
#define KSFONTMGR_LOOKUP_HOST_FOLDER_H

#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"

namespace ks::lookup {

// Appends the folder of the loaded host library "M4XLibs.dll" (libM4XLibs.so)
// to `directories` when "DozuriRAV.otf" there is readable; otherwise, and
// when the library is not loaded, changes nothing.
void AddHostFolderIfItHoldsDefaultFont(KsSArray<KsString>& directories);

}  // namespace ks::lookup

#endif
