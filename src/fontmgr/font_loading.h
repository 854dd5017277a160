// Loading the font directories into the family table, with the choices that
// FontLibLoadFonts makes fixed, for tests and benchmarks that compare them.
#ifndef KSFONTMGR_FONTMGR_FONT_LOADING_H
#define KSFONTMGR_FONTMGR_FONT_LOADING_H

class KsFontMgr;

namespace ksloading {

struct LoadOptions {
    // Open faces in the process-wide library with every FreeType driver
    // instead of the registration library: how loading worked before it
    // refused other formats unopened. Gives the same table, only slower.
    bool fullFreeType = false;
};

// FontLibLoadFonts on `manager`.
bool LoadFonts(KsFontMgr& manager, const LoadOptions& options);

}  // namespace ksloading

#endif
