// The one process-wide FreeType library, created with the manager.
#ifndef KSFONTMGR_REGISTRY_FREETYPE_LIBRARY_H
#define KSFONTMGR_REGISTRY_FREETYPE_LIBRARY_H

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks::registry::freetype {

// Creates the library when none exists; a failure leaves no library and
// keeps the error code.
void Acquire();
// Shuts FreeType down; the next Acquire creates a new library.
void Release();
// The library, or null when none exists or initialisation failed.
FT_Library Library();
// Error of the last initialisation (0 = success).
FT_Error InitError();
// Whether a holder exists (for tests of the lifecycle).
bool Exists();

// Holds the library for the lifetime of its owner: acquired on construction,
// released on destruction.
class LibraryUse {
public:
    LibraryUse() { Acquire(); }
    ~LibraryUse() { Release(); }
    LibraryUse(const LibraryUse&) = delete;
    LibraryUse& operator=(const LibraryUse&) = delete;
};

}  // namespace ks::registry::freetype

#endif
