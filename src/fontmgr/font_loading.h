// Loading the font directories into the family table, and the loaders of
// the exported functions. LoadOptions fixes the choices that
// FontLibLoadFonts makes, for tests and benchmarks that compare them.
#ifndef KSFONTMGR_FONTMGR_FONT_LOADING_H
#define KSFONTMGR_FONTMGR_FONT_LOADING_H

#include <string>

#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"

namespace ks::registry {
struct IndexSettings;
struct IndexStats;
}  // namespace ks::registry

namespace ks::fontmgr {

class KsFontMgr;

struct LoadOptions {
    // Open every candidate in the process-wide library with every FreeType
    // driver and use no font index: how loading worked before it had a
    // library and an index of its own. Gives the same table, only slower.
    bool fullFreeType = false;
    // The font index to use; null: as the environment says.
    const registry::IndexSettings* index = nullptr;
    // Receives what the load read and wrote, when given.
    registry::IndexStats* stats = nullptr;
};

// Libraries and programs (".dll", ".exe", any case) are never candidates of
// a directory scan.
bool IsProgramFile(const std::u16string& path);

// FontLibLoadFonts on `manager`.
bool LoadFonts(KsFontMgr& manager, const LoadOptions& options);

// FontLibRevalidateFonts on `manager`: when a stamp of what the last
// LoadFonts (and the files registered by path after it) was made from
// differs, empties the table and loads it again, the same way; returns
// whether it did.
bool RevalidateFonts(KsFontMgr& manager, const LoadOptions& options);

// Registers each path when `kind` is KS_FONT_TYPE_NONE (the CAD kinds have
// no loader of their own), then empties the name cache.
void LoadFontsOfKind(KsFontMgr& manager, const KsSArray<KsString>& paths, int kind);

}  // namespace ks::fontmgr

#endif
