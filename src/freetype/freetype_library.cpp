// SPDX-License-Identifier: MIT
#include "freetype/freetype_library.h"

namespace ks::ft {

namespace {

// Not owning: the holders' owners decide when FreeType goes.
std::weak_ptr<const LibraryHolder>& Shared() {
    static std::weak_ptr<const LibraryHolder> shared;
    return shared;
}

}  // namespace

LibraryHolder::LibraryHolder() {
    // A failed holder stays shared: while anything holds it, Acquire returns it again and does not
    // retry the initialisation.
    error_ = FT_Init_FreeType(&library_);
    if (error_) library_ = nullptr;
}

LibraryHolder::~LibraryHolder() {
    if (library_) FT_Done_FreeType(library_);
}

LibraryRef Acquire() {
    LibraryRef library = Shared().lock();
    if (!library) {
        library = std::make_shared<const LibraryHolder>();
        // Only a weak reference is kept here, so a caller that drops the result shuts the library
        // down at once.
        Shared() = library;
    }
    return library;
}

LibraryRef Current() { return Shared().lock(); }

FT_Library Library() {
    LibraryRef library = Current();
    // The local reference ends on return, so the handle stays valid only while someone else holds
    // the library.
    return library ? library->Handle() : nullptr;
}

FT_Error InitError() {
    LibraryRef library = Current();
    return library ? library->InitError() : 0;
}

bool Exists() { return !Shared().expired(); }

}  // namespace ks::ft
