// SPDX-License-Identifier: MIT
// How a font name was resolved: the key lookup that says which family
// answered and by which rule, a strict form that refuses stand-ins, and the
// list of names that were asked for and not found.
#ifndef KSFONTMGR_FONT_RESOLUTION_H
#define KSFONTMGR_FONT_RESOLUTION_H

#include "export.h"
#include "font_key.h"
#include "font_types.h"
#include "ks_array.h"
#include "ks_string.h"

// The rule that gave the family of a name lookup. The first four found the
// name itself; the values after FirstFamily were added later and are tried
// where FontLibResolveFontKey's lookup order places them.
enum class EFontResolutionRule : int {
    NotFound = -1,                   // nothing answered: strict lookup, or no family at all
    FamilyName = 0,                  // a family's name, with the requested type marker
    FamilyNameOfAnotherType = 1,     // a family's name, with another type marker ("Foo (ps)" found "Foo")
    LocalizedName = 2,               // one of a family's localized names
    LocalizedNameOfAnotherType = 3,  // a localized name, with another type marker
    MetricSubstitute = 4,    // an installed family with the same advance widths ("Arial": Liberation Sans)
    DefaultFont = 5,         // the default font name's family
    FirstFamily = 6,         // family 0 of the table, the last resort
    InstalledFontFile = 7,   // a font file of the family has that file name ("LiberationSans-Bold.ttf")
    FontFileFamily = 8,      // the installed family a font file name stands for ("ARIALBD.TTF": Arial, bold)
    StrokeFontStandIn = 9,   // a family of the CAD stroke font's kind ("romans.shx": the default sans)
    SystemAlias = 10,        // the first installed family the system's font configuration names for it
    ScriptCoverage = 11,     // a family covering the script of a CJK, Cyrillic, Greek, Arabic or Hebrew font
    SystemDefaultSans = 12,  // the system's default sans-serif family
    FaceName = 13,           // a face's typographic family, full or PostScript name ("LiberationSans-Bold")
};

// What FontLibResolveFontKey did.
struct KsFontResolution {
    KsString RequestedName;                       // the name as asked
    KsString SearchedName;                        // the name with its type marker cut off
    EFontType RequestedType = KS_FONT_TYPE_NONE;  // the type that marker gave (0 without one)
    EFontResolutionRule Rule = EFontResolutionRule::NotFound;
    // The name that answered in place of the requested one: the substitute
    // family's name as the table writes it, or the default font name. Empty
    // for the other rules.
    KsString StandInName;
    int FamilyIndex = -1;  // index into the family table; -1 when not found
    KsString FamilyName;   // that family's name, type marker included
    // The font file that the key's style draws from (the family's first file
    // for a style without its own) and the face in it. Empty and 0 when not
    // found. A family added by name only has its name here.
    KsString FilePath;
    int FaceIndex = 0;
    // Added later. The name is a CAD stroke font (an SHX font, a CATIA, NX
    // or Creo stroke font) with no outline file on this system: the family
    // is a stand-in of its kind.
    bool StrokeFontWithoutOutline = false;
    // The name asks for symbols (a GD&T stroke font) and no installed
    // family has them: the stand-in draws text only.
    bool SymbolsNotAvailable = false;
    // Style bits (KS_FONT_ATTR_BOLD, KS_FONT_ATTR_ITALIC) that the name
    // itself selected ("ARIALBD.TTF": bold), added to the request's.
    char StyleFromName = 0;
    // With FontLibSetKeepLength on: the key carries a length factor for the
    // missing stroke font (font_length.h).
    bool KeepsLength = false;
};

// A name that a lookup asked for and did not find.
struct KsMissingFontName {
    KsString Name;  // as asked
    // What stood in for it: MetricSubstitute, DefaultFont, FirstFamily, or
    // NotFound when nothing did (strict lookup, empty table).
    EFontResolutionRule Rule = EFontResolutionRule::NotFound;
    KsString StandInFamily;  // name of the family that stood in; empty with NotFound
};

// At most this many names are kept in the missing-name list; later ones are
// not recorded until the host clears it.
inline constexpr unsigned int KS_MAX_MISSING_FONT_NAMES = 4096;

// FontLibResolveFontKey
//   Looks a name up as FontLibFindFontKey does and says how it was resolved.
//   The lookup order, each step a rule of the record:
//    1. The name itself, its type marker cut off, among family names and
//       localized names, ignoring case (FamilyName ... LocalizedNameOfAnotherType).
//    2. A typographic family (name id 16), full (4) or PostScript (6) name
//       of an installed face, in any language of its name table, ignoring
//       case; a full or PostScript name selects that face's style too
//       ("Liberation Sans Bold", "LiberationSans-BoldItalic", "TeX Gyre
//       Termes" of a face whose family is "TeXGyreTermes") (FaceName).
//    3. A font file name as CAD files write it ("arial.ttf", "ARIALBD.TTF",
//       "C:\Windows\Fonts\times.ttf"; any case, either slash): the
//       installed file of that name with its family and style
//       (InstalledFontFile); else the family the file stands for (a table
//       of the Windows core font files, else the name before the
//       extension), with the file's style, resolved by these same steps
//       (FontFileFamily when that family is installed).
//    4. A CAD stroke font with no outline file here (".shx" names,
//       AutoCAD's txt, simplex, romans, isocp, gdt, gbcbig, ...; CATIA, NX
//       and Creo stroke fonts): StrokeFontWithoutOutline is set, and the
//       host's default font stands in when it is installed (DefaultFont),
//       else a family of the font's kind (StrokeFontStandIn): the default
//       sans for text, the default monospace for fixed pitch, a family
//       covering the script for CJK big fonts, the symbol font for GD&T
//       fonts when it has their symbols (else the default sans, with
//       SymbolsNotAvailable set).
//    5. A metric-compatible substitute ("Arial": Liberation Sans, Arimo;
//       "Nimbus Roman No9 L": Nimbus Roman; the requested type marker kept)
//       (MetricSubstitute).
//    6. The first installed family that the system's font configuration
//       substitutes for the name, its generic fallbacks left out, so that a
//       user's own aliases are honoured (SystemAlias; on Windows the
//       registry's font substitutes, "Arial CE,238" read as "Arial CE").
//    7. The default font name's family (DefaultFont).
//    8. For a name known as a CJK, Cyrillic, Greek, Arabic or Hebrew font
//       ("SimSun", "MS Gothic", "Batang", "Arial Cyr"): an installed family
//       that has that script's characters; CJK as the manager's language
//       writes it where the name does not say (ScriptCoverage).
//    9. The system's default sans: the first installed family of the
//       configuration's "sans-serif" list, else of well-known free sans
//       families (SystemDefaultSans).
//   10. Family 0 of the table, only when none of these is installed
//       (FirstFamily).
//   With `strict`, only steps 1, 2 and 3 by an installed file or family answer.
//   The style slot, size and decorations come from `attributes` as in
//   FontLibFindFontKey (bit 1 bold, bit 2 italic, bit 3 underline, bit 4
//   strike-out, bit 5 overline); size 0 means 10 points.
//
//   name       The name as the CAD file writes it.
//   size       Point size.
//   attributes Request byte.
//   key        Receives the key; left alone when the result is false.
//   resolution Receives the record; always filled (Rule NotFound on failure).
//   strict     Fail instead of substituting or falling back.
//
//   Returns true when a family answered. False without a manager, on an empty
//   family table, and in strict mode for a name that no family has.
//   Every non-empty name that no family has is added to the missing-name
//   list (also in strict mode and also through FontLibFindFontKey).
//   Answers are cached by name until the family table changes.
KSFONTMGR_API bool FontLibResolveFontKey(const KsString& name, unsigned short size, char attributes,
                                         KsFontKey& key, KsFontResolution& resolution, bool strict);

// FontLibGetMissingFontNames
//   Copies the names that name lookups (FontLibFindFontKey by name,
//   FontLibResolveFontKey) asked for and did not find: each name once
//   (compared exactly), in the order of its first request, with what stood
//   in for it then. The list outlives FontLibRemoveAllFonts and reloading;
//   it is emptied by FontLibClearMissingFontNames and by deleting the
//   manager. `names` is emptied first; without a manager it stays empty.
KSFONTMGR_API void FontLibGetMissingFontNames(KsSArray<KsMissingFontName>& names);

// FontLibClearMissingFontNames
//   Empties the missing-name list. Does nothing without a manager.
KSFONTMGR_API void FontLibClearMissingFontNames();

// FontLibResolutionRuleName
//   A short English name of a rule ("family name", "metric-compatible
//   substitute", ...), for logs. Never null; "unknown" for other values.
KSFONTMGR_API const char* FontLibResolutionRuleName(EFontResolutionRule rule);

#endif
