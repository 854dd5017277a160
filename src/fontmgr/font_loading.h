// SPDX-License-Identifier: MIT
// Loading the font directories into the family table, and the loaders of
// the exported functions. LoadOptions fixes the choices that
// FontLibLoadFonts makes, for tests and benchmarks that compare them.
#ifndef KSFONTMGR_FONTMGR_FONT_LOADING_H
#define KSFONTMGR_FONTMGR_FONT_LOADING_H

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/tstring.h"
#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "platform/folder_stamps.h"
#include "registry/font_registration.h"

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
    // From this many file stamps to take on, a second thread takes them
    // ahead of registration (platform/folder_stamps.h).
    size_t stampAheadFrom = platform::kStampAheadFrom;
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

// Registration into the manager's table, with its language and symbol font
// name; a symbol font family appended becomes the symbol key's family.
registry::RegistrationSettings RegistrationSettingsOf(const KsFontMgr& manager);
// Every face of the file, opened in `library` or, without one, in a
// registration library (freetype/registration_library.h) made for the call.
registry::RegistrationStatus RegisterFontFile(KsFontMgr& manager, const KsString& path,
                                              FT_Library library = nullptr);
// The faces of a file already walked (registry::RegisterFileInto); the
// walk's end is traced as on the load path.
registry::RegistrationStatus RegisterFileInfo(KsFontMgr& manager, const KsString& path,
                                              const registry::FileInfo& file, const KsString& pfmName);
// Fills the slot of `family` (>= 0) or appends a family for the name;
// returns whether a record was appended.
bool AddFamilyOrSlot(KsFontMgr& manager, int family, const KsString& name, const KsString& englishName,
                     const std::vector<Qorm::TString>& localizedNames, EFontType type, int slot,
                     const KsString& path, int faceIndex);

}  // namespace ks::fontmgr

#endif
