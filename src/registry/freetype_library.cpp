/*
 * Keeps one FreeType library and its initialisation error in a heap holder that exists between
 * Acquire and Release. After a failed start the holder stays without a library, so Acquire does
 * not try again until Release has run.
 */
#include "registry/freetype_library.h"

namespace ks::registry::freetype {

namespace {

struct Holder {
    FT_Library library = nullptr;
    FT_Error error = 0;
};

Holder* holder = nullptr;

}  // namespace

void Acquire() {
    if (holder) return;
    holder = new Holder;
    holder->error = FT_Init_FreeType(&holder->library);
    if (holder->error) holder->library = nullptr;
}

void Release() {
    if (!holder) return;
    if (holder->library) FT_Done_FreeType(holder->library);
    delete holder;
    holder = nullptr;
}

FT_Library Library() { return holder ? holder->library : nullptr; }

FT_Error InitError() { return holder ? holder->error : 0; }

bool Exists() { return holder != nullptr; }

}  // namespace ks::registry::freetype
