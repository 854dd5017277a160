// SPDX-License-Identifier: MIT
// What registration makes of a font file, face by face, without changing the
// family table: for hosts and tools that explain why a file is or is not
// among the families.
#ifndef KSFONTMGR_FONT_SCAN_H
#define KSFONTMGR_FONT_SCAN_H

#include "export.h"
#include "font_types.h"
#include "ks_array.h"
#include "ks_string.h"

// What became of one face of a file.
enum class EFontScanResult : int {
    Taken = 0,          // registration takes it: a family or a style of one
    NotAFont = 1,       // FreeType reads no font from it
    NoOutlines = 2,     // a bitmap font (PCF, BDF, Windows FNT/FON, TrueType with only bitmap
                        // strikes): nothing to scale or tessellate
    OtherFormat = 3,    // an outline format registration does not take (CID, PFR, Type 42, ...)
    Device = 4,         // a pipe, socket or device: never opened, reading it could block
    Unreadable = 5,     // missing, a folder, or no permission to read
    NotACandidate = 6,  // a .dll or .exe: loading never offers it to registration
    NoFamilyName = 7,   // outlines, but no family name in any language (no usable name table)
};

struct KsScannedFace {
    int FaceIndex = 0;
    EFontScanResult Result = EFontScanResult::NotAFont;
    // For a taken face: the family name as the table holds it (type marker
    // included; localized in the manager's language), its US English name,
    // the style slot (0 regular, 1 italic, 2 bold, 3 bold italic) and the
    // font type. Empty, 0 and KS_FONT_TYPE_NONE otherwise.
    KsString FamilyName;
    KsString EnglishName;
    int StyleSlot = 0;
    EFontType Type = KS_FONT_TYPE_NONE;
    // FreeType's name of the file's format ("TrueType", "CFF", "Type 1",
    // "PCF", "Windows FNT", ...) when FreeType opens it; else empty.
    KsString Format;
};

// FontLibScanFontFile
//   Examines the file at `path` as FontLibLoadFonts would register it, face
//   by face, and reports each face's result in `faces` (emptied first; one
//   entry with FaceIndex 0 for a file that yields no face). Nothing is added
//   to the family table. Names are read in the manager's language when a
//   manager exists, else in US English.
//
//   Returns true when registration would take at least one face.
KSFONTMGR_API bool FontLibScanFontFile(const KsString& path, KsSArray<KsScannedFace>& faces);

// FontLibScanResultName
//   A short English name of a result ("taken", "not a font", "no outlines",
//   ...). Never null; "unknown" for other values.
KSFONTMGR_API const char* FontLibScanResultName(EFontScanResult result);

#endif
