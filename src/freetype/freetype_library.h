// SPDX-License-Identifier: MIT
// The process-wide FreeType library, shared by the manager and every face.
#ifndef KSFONTMGR_FREETYPE_FREETYPE_LIBRARY_H
#define KSFONTMGR_FREETYPE_FREETYPE_LIBRARY_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace ks::ft {

// One initialised FreeType library and the error of its initialisation.
// It is shut down when the last reference goes: the manager holds one and
// every open face holds one, so a font handle the host releases after
// FontLibDeleteFontMgr still closes its face in a live library.
class LibraryHolder {
public:
    LibraryHolder();
    ~LibraryHolder();
    LibraryHolder(const LibraryHolder&) = delete;
    LibraryHolder& operator=(const LibraryHolder&) = delete;

    // Null when initialisation failed.
    FT_Library Handle() const { return library_; }
    FT_Error InitError() const { return error_; }

private:
    FT_Library library_ = nullptr;
    FT_Error error_ = 0;
};

using LibraryRef = std::shared_ptr<const LibraryHolder>;

// The process-wide library, created when none is alive (a failure leaves
// a holder with no library and the error code).
LibraryRef Acquire();
// The process-wide library while anything holds it, else null; never creates.
LibraryRef Current();
// The current library, or null when none exists or initialisation failed.
FT_Library Library();
// Error of the current library's initialisation (0 = success or none).
FT_Error InitError();
// Whether anything still holds a library (for tests of the lifecycle).
bool Exists();

}  // namespace ks::ft

#endif
