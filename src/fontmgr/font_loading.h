// Loading the font directories into the family table, with the choices that
// FontLibLoadFonts makes fixed, for tests and benchmarks that compare them.
#ifndef KSFONTMGR_FONTMGR_FONT_LOADING_H
#define KSFONTMGR_FONTMGR_FONT_LOADING_H

class KsFontMgr;

namespace ksregistry {
struct IndexSettings;
struct IndexStats;
}  // namespace ksregistry

namespace ksloading {

struct LoadOptions {
    // Open every candidate in the process-wide library with every FreeType
    // driver and use no font index: how loading worked before it had a
    // library and an index of its own. Gives the same table, only slower.
    bool fullFreeType = false;
    // The font index to use; null: as the environment says.
    const ksregistry::IndexSettings* index = nullptr;
    // Receives what the load read and wrote, when given.
    ksregistry::IndexStats* stats = nullptr;
};

// FontLibLoadFonts on `manager`.
bool LoadFonts(KsFontMgr& manager, const LoadOptions& options);

}  // namespace ksloading

#endif
