// SPDX-License-Identifier: MIT
#include "freetype/registration_library.h"

#include FT_MODULE_H

namespace ks::ft {
namespace {

// Drivers whose faces registration refuses. Their formats share no
// signature with TrueType, CFF or Type 1, so removing them changes the
// driver of no face that registration takes.
constexpr const char* kRefusedDrivers[] = {"t1cid", "pfr", "type42", "winfonts", "pcf", "bdf"};

}  // namespace

RegistrationLibrary::RegistrationLibrary() {
    if (FT_Init_FreeType(&library_)) {
        library_ = nullptr;
        return;
    }
    for (const char* name : kRefusedDrivers) {
        if (const FT_Module driver = FT_Get_Module(library_, name)) FT_Remove_Module(library_, driver);
    }
}

RegistrationLibrary::~RegistrationLibrary() {
    if (library_) FT_Done_FreeType(library_);
}

}  // namespace ks::ft
