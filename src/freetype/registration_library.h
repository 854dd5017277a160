// SPDX-License-Identifier: MIT
// A FreeType library for registration only. It holds just the drivers whose
// faces registration takes (TrueType, CFF, Type 1) and the modules they need,
// so files of every other kind (PCF, BDF, Windows FNT, PFR, Type 42, CID)
// are refused without being parsed or, for .pcf.gz, inflated. Glyph
// rendering keeps the process-wide library with every driver.
#ifndef KSFONTMGR_FREETYPE_REGISTRATION_LIBRARY_H
#define KSFONTMGR_FREETYPE_REGISTRATION_LIBRARY_H

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks::ft {

class RegistrationLibrary {
public:
    RegistrationLibrary();
    ~RegistrationLibrary();
    RegistrationLibrary(const RegistrationLibrary&) = delete;
    RegistrationLibrary& operator=(const RegistrationLibrary&) = delete;

    // Null when FreeType could not be initialised.
    FT_Library Get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

}  // namespace ks::ft

#endif
