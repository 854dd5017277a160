// SPDX-License-Identifier: MIT
// The exported FontLib functions and the manager's initialization record.
//
// How to read this header
//
//   Every function below forwards to the one font manager of the process.
//   There is no manager handle: FontLibCreateFontMgr makes the manager,
//   FontLibDeleteFontMgr destroys it, and every other call reaches it
//   through a process-wide pointer.  Each block says what a call does when
//   no manager exists.
//
//   Units.  A key carries two fonts (see font_key.h):
//
//     vector ::  sized at 10 points at 72 dpi, whatever the key's size: an
//                em is 10 units.  Vector advances, ascents, descents,
//                outlines and contours are in these units.  Multiply by
//                KsFontKey::GetFontScale to express them in capital heights
//                (1 = the height of "X"), and scale to the key's size
//                yourself.
//
//     bitmap ::  sized at the key's point size at the manager's resolution
//                (72 dpi unless FontLibSetResolution changed it):
//                pixels = resolution * points / 72, truncated.  Bitmap
//                advances, ascents and descents are in those pixels.
//
//   Metrics are read from font objects that a key's size entry makes on
//   first use: FontLibCreateTextByVector (or KsFontKey::GetFontScale) makes
//   the vector font, FontLibCreateTextByBmp the bitmap font.  Until then a
//   key's ascent, descent, advance and box of that kind are 0 and its draw
//   calls draw nothing.
//
//   Text.  KsString holds UTF-16; each code unit is looked up on its own,
//   so a character outside the Basic Multilingual Plane (a surrogate pair)
//   draws and measures as the font's glyph 0, twice.
//
//   Failures.  Ordinary failure is a result: false, -1, 0, an empty string
//   or an output left as it was.  KsStrongAssertFailed (failures.h) is
//   thrown only where a block says so: an index outside the family table,
//   or a key whose indices lie outside their lists where a call needs them.
//   Allocation failure throws std::bad_alloc or KsuMallocException.  Nothing
//   else throws.
//
//   Threads.  One thread of use: the host's.  Nothing here locks.
#ifndef KSFONTMGR_FONTLIB_H
#define KSFONTMGR_FONTLIB_H

#include "export.h"
#include "font_key.h"
#include "font_types.h"
#include "ks_array.h"
#include "ks_string.h"

// Built by the host and copied by FontLibCreateFontMgr.
struct KsFontMgrInitializationData {
    KsSArray<KsString> StringList;  // kept for the host, never read
    KsString DataFontFilePath;      // data font file for FontLibEstimateLength
    KsString DefaultFontName;       // family used when a name is not found
    bool UseDefaultFontName = false;
    KsString SymbolFontName;
};

// A host type accepted by FontLibDrawTextByVector and never read.
struct ct_Mesh;

// ---------------------------------------------------------------------------
// Lifecycle.

// FontLibCreateFontMgr
//
//   Creates the font manager, with an empty family table.
//
// Input:
//   data :: Copied.  `StringList` is kept and never read; `DataFontFilePath`,
//           `DefaultFontName` and `UseDefaultFontName` become the settings
//           of the same names.  `SymbolFontName` is replaced by
//           "Dozuri RAV" whatever it holds.
//
// Note:
//   The resolution starts at 72 dpi, the language of localized family names
//   is the system's (from LC_ALL, LC_MESSAGES or LANG; 1033, US English,
//   when none is known).  Calling it while a manager exists destroys that
//   manager first, as FontLibDeleteFontMgr would.  When construction throws
//   (allocation failure), no manager exists afterwards.
//
//   The callback tables of callbacks.h are not part of the manager; they
//   may be installed before or after, and survive it.
KSFONTMGR_API void FontLibCreateFontMgr(const KsFontMgrInitializationData& data);

// FontLibDeleteFontMgr
//
//   Destroys the manager with its family table, caches and font objects,
//   and gives the heap freed back to the system where the C library can
//   (glibc).  Harmless without a manager, and when called twice.
//
// Note:
//   Every key now answers as an invalid key (see font_key.h), and a key
//   must not be used with a later manager: its indices would point into
//   another table.  A C_ptr<KsFont> that the host still holds stays safe to
//   query and to release (see ks_font.h).
KSFONTMGR_API void FontLibDeleteFontMgr();

// FontLibFontMgrExist
//
// Output:
//   familyCount :: The number of families in the table, written only when a
//                  manager exists.  May be null.
//
// Return:
//   True when a manager exists.
KSFONTMGR_API bool FontLibFontMgrExist(int* familyCount);

// ---------------------------------------------------------------------------
// Settings.
//
// They act on the live manager.  Without one, a setter changes nothing (no
// value is kept for a later manager), a getter answers what a new manager
// would (resolution 72, an empty default font name, false, "Dozuri RAV")
// and leaves its output argument as it was.

// FontLibSetFontDirectories
//
//   Replaces the directories that FontLibLoadFonts scans.
//
// Input:
//   directories :: Folders, in scan order.  Subfolders are not descended.
//
// Note:
//   When the host library (libM4XLibs.so, the port of M4XLibs.dll) is loaded
//   and its folder holds "DozuriRAV.otf", that folder is put first.
//   Directories take effect at the next FontLibLoadFonts, which loads
//   nothing while the table is full (see there).
KSFONTMGR_API void FontLibSetFontDirectories(const KsSArray<KsString>& directories);

// FontLibGetFontDirectories
//
// Output:
//   directories :: Replaced by a copy of the manager's list.
KSFONTMGR_API void FontLibGetFontDirectories(KsSArray<KsString>& directories);

// FontLibSetDefaultFontName
//
//   Sets the family that a lookup by name falls back to when the name is
//   not found (see FontLibFindFontKey).  An empty name is ignored and the
//   old one kept.
KSFONTMGR_API void FontLibSetDefaultFontName(const KsString& name);

// FontLibGetDefaultFontName
//
// Return:
//   The manager's own string: valid until the next FontLibSetDefaultFontName
//   or FontLibDeleteFontMgr.  Copy it to keep it.
KSFONTMGR_API const KsString& FontLibGetDefaultFontName();

// FontLibSetUseDefaultFontName, FontLibGetUseDefaultFontName
//
//   A flag kept for the host: nothing in the library reads it.  The getter
//   returns a reference to the manager's own flag, valid as long as the
//   manager.
KSFONTMGR_API void FontLibSetUseDefaultFontName(const bool& use);
KSFONTMGR_API const bool& FontLibGetUseDefaultFontName();

// FontLibSetResolution, FontLibGetResolution
//
//   The screen resolution in dots per inch; 72 after creation.  Bitmap
//   fonts made after the change are sized at resolution * points / 72
//   pixels (truncated); bitmap fonts that exist keep their size.  Any value
//   is stored; one that gives fewer than 1 or more than 65535 pixels
//   (resolution * points below 72, a resolution of 0 or below) makes no
//   bitmap font (FontLibCreateTextByBmp then returns false).
//   Vector fonts do not depend on it.
KSFONTMGR_API void FontLibSetResolution(int dotsPerInch);
KSFONTMGR_API int FontLibGetResolution();

// FontLibSetDataFontFilePath
//
//   Sets the data font file that FontLibEstimateLength reads for CAD fonts
//   (its format: docs/data-font-file.md).  Any value is stored; an
//   unreadable file counts as none.  Metrics already found are kept; see
//   FontLibEstimateLength for the names found nowhere.
KSFONTMGR_API void FontLibSetDataFontFilePath(const KsString& path);

// FontLibGetSymbolFontName
//
// Return:
//   The text of the symbol font name, "Dozuri RAV", owned by the manager and
//   valid until FontLibDeleteFontMgr.
KSFONTMGR_API const KsChar16* FontLibGetSymbolFontName();

// FontLibGetSymbolFontName
//
// Output:
//   name :: A shared copy of the symbol font name.
KSFONTMGR_API void FontLibGetSymbolFontName(KsString& name);

// FontLibGetSymbolFontKey
//
// Output:
//   key :: The key of the symbol font at 10 points, as FontLibLoadFonts and
//          FontLibRetrieveFontFamilies last resolved it (with the fallbacks
//          of FontLibFindFontKey); the unset key (-1, -1, -1) before any
//          load.  It is not refreshed by FontLibRemoveAllFonts, so it can be
//          stale until the next load.
KSFONTMGR_API void FontLibGetSymbolFontKey(KsFontKey& key);

// ---------------------------------------------------------------------------
// Loading.

// FontLibLoadFonts
//
//   Fills the family table from the font directories, then from the
//   system's font folders: every folder below the font roots of the
//   system's fontconfig configuration and the per-user fonts folder
//   ($XDG_DATA_HOME/fonts, else ~/.local/share/fonts), each real folder once.
//   With KS_FONTMGR_NO_SYSTEM_FONTS set (to anything but "" or "0") only the
//   top level of the per-user folder follows the font directories.
//
// Return:
//   False without a manager.  True at once, loading nothing, when the table
//   already holds a family: to load again, call FontLibRemoveAllFonts first.
//   Otherwise true when the table holds a family after loading.
//
// Note:
//   With no directory set, the host library's folder is scanned when it
//   holds "DozuriRAV.otf" (see FontLibSetFontDirectories).  Every file of
//   each folder except "*.dll" and "*.exe" is tried (folders are not
//   descended into); files that are no font, Windows bitmap fonts,
//   pipes, sockets and devices are skipped.  The table is then sorted by
//   family name ignoring case, the name cache emptied and the symbol font
//   key resolved.  Keys made before are not valid afterwards: ask for new
//   ones.
//
//   When the environment variable KS_FONTMGR_ONEFONT is set (to any value,
//   empty included), loading stops after the first file that gave a family.
//
//   What registration read from each folder is kept in a font index under
//   $KS_FONTMGR_CACHE_DIR, else $XDG_CACHE_HOME/ksfontmgr, else
//   ~/.cache/ksfontmgr, so a later load opens only the files that changed
//   (size, times or inode) and gives the same table.  KS_FONTMGR_NO_CACHE
//   (any value) turns the index off; a folder that cannot be written only
//   means the next load reads the fonts again.  An index is believed only
//   when it and its folder belong to the user (or root) and no one else
//   can write them; folders are made 0700, index files 0600.  An index
//   that would pass the process's file-size limit or the free space is not
//   written.  While it writes, the calling thread blocks SIGXFSZ and takes
//   back the one its own write raised: the host's handler is not run for
//   it, and the host's disposition, mask and pending signals stay as they
//   were.  A load of 1,024 files or more from the index has their stamps
//   asked on a second thread while the files before them are registered;
//   the thread ends before the call returns, and where none can be started
//   the calling thread asks them itself.
//   A folder listed anew with eight or more fonts to read has them opened
//   with FreeType on a second thread, in a FreeType library of its own,
//   which ends before the call returns (where none can be started the
//   calling thread opens them itself); no host callback is made on it, and
//   the table, the trace and what the call throws are those of one thread.
//
//   KS_FONTMGR_TRACE (read once, when the library loads) writes to stderr
//   each file and face loading refuses, with FreeType's error name or the
//   rule ("registry:1"), the font index's hits, misses and rewrites
//   ("index:2") and the system folders found ("sysfonts:2"); "1" is every
//   component at level 1.  See the README.
//
//   The process's current directory is never changed.
KSFONTMGR_API bool FontLibLoadFonts();

// FontLibLoadAllFontOrvex
//
//   Registers each listed font file, in order, adding families or filling
//   empty style slots of families of the same name.  Unusable files are
//   skipped.  The table is not sorted and the symbol font key is not
//   resolved again.  Nothing without a manager.
KSFONTMGR_API void FontLibLoadAllFontOrvex(const KsSArray<KsString>& paths);

// FontLibLoadCatiaFont, FontLibLoadUGFont, FontLibLoadCreoFont
//
//   Register nothing and change nothing: CAD stroke fonts are measured by
//   FontLibEstimateLength from their metrics, not loaded.
KSFONTMGR_API void FontLibLoadCatiaFont(const KsSArray<KsString>& paths);
KSFONTMGR_API void FontLibLoadUGFont(const KsSArray<KsString>& paths);
KSFONTMGR_API void FontLibLoadCreoFont(const KsSArray<KsString>& paths);

// FontLibAddFont
//
//   Adds a family, or one style slot of an existing family, by name and
//   without a font file.
//
// Input:
//   familyName   :: Looked up as FontLibExistFontName does.  A new family
//                   gets this name, and the name stands where the style
//                   slot's file path would be.
//   englishName  :: The English name of a new family.
//   bold, italic :: The style slot: regular, italic, bold or bold italic.
//
// Note:
//   An existing family whose slot is filled stays as it is.  A new family
//   is appended (the table is not sorted) and is of type
//   KS_FONT_TYPE_TRUETYPE.  Such a family has no file to draw or measure
//   with: its keys answer 0.  Nothing without a manager.
KSFONTMGR_API void FontLibAddFont(const KsString& familyName, const KsString& englishName, bool bold,
                                  bool italic);

// FontLibRemoveAllFonts
//
//   Empties the family table with every style, size entry and font object,
//   and the name cache.  Every key becomes invalid; font handles the host
//   holds stay usable (ks_font.h).  Directories, settings, CAD metrics and
//   the symbol font key are kept.  The heap freed goes back to the system
//   where the C library can (glibc).  Nothing without a manager.
KSFONTMGR_API void FontLibRemoveAllFonts();

// ---------------------------------------------------------------------------
// Lookup and naming.

// FontLibFindFontKey (by name)
//
//   Turns a font name as a CAD file writes it into a key.
//
// Input:
//   name      :: A family name, in any language the font's name table
//                holds, optionally with a type marker (" (ps)", " (fnx)",
//                " (font)", "(creofnx)", "(creotruetype)").  Compared
//                ignoring case; a marker chooses among families of one name.
//   size      :: Point size; 0 means 10.
//   bold,
//   italic    :: Choose the style slot.  A slot the family has no file for
//                becomes a software style, drawn from the family's first
//                file and emboldened or slanted in vector text only.
//   underline,
//   strikeOut :: Decoration bits of the key.
//
// Output:
//   key :: The key; left as it was when false is returned.
//
// Return:
//   True when a key was made.  This includes the fallbacks: a name that no
//   family has gives the key of the default font name's family and, when
//   that is not found either, of family 0, and still returns true.  Use
//   FontLibExistFontName to learn whether the name itself exists.  False
//   only for an empty table or without a manager.
//
// Note:
//   Creates the style and size entries the key needs (never font objects:
//   those come with the first create call).  Answers are cached per
//   name, compared exactly, until the table changes.  The key is valid
//   until the table is emptied, reloaded or destroyed.
KSFONTMGR_API bool FontLibFindFontKey(const KsString& name, unsigned short size, KsFontKey& key, bool bold,
                                      bool italic, bool underline, bool strikeOut);

// FontLibFindFontKey (by name and attribute byte)
//
//   As above, with the request given as a byte in the layout of
//   EFontAttributes: KS_FONT_ATTR_BOLD and KS_FONT_ATTR_ITALIC choose the
//   style slot; KS_FONT_ATTR_UNDERLINE, KS_FONT_ATTR_STRIKEOUT and
//   KS_FONT_ATTR_OVERLINE become the key's decorations; the other bits are
//   not read.  `charSet` is accepted and not used.
KSFONTMGR_API bool FontLibFindFontKey(const KsString& name, unsigned short size, char attributes,
                                      KsFontKey& key, EPRCCharSet charSet);

// FontLibFindFontKey (by family index)
//
//   As the first form, for the family at index `family` of the table, with
//   no name resolution and no fallback.
//
// Return:
//   False, with `key` unchanged, for -1, an index not below the family
//   count, or without a manager.
//
// Note:
//   An index below -1 throws KsStrongAssertFailed.
KSFONTMGR_API bool FontLibFindFontKey(int family, unsigned short size, KsFontKey& key, bool bold, bool italic,
                                      bool underline, bool strikeOut);

// FontLibExistFontName
//
// Return:
//   True when a family has this name, by the name rules of
//   FontLibFindFontKey but without its fallbacks.  False for an empty name,
//   "TTF UNKNOWN", or without a manager.
KSFONTMGR_API bool FontLibExistFontName(const KsString& name);

// FontLibFindEnglishFontName
//
// Input:
//   name :: Looked up as FontLibExistFontName does.
//
// Output:
//   englishName :: The family's US English name; unchanged when not found.
//
// Return:
//   The family's index, or -1 when not found or without a manager.
KSFONTMGR_API int FontLibFindEnglishFontName(const KsString& name, KsString& englishName);

// FontLibRetrieveFontFamilies
//
// Input and output:
//   names :: Its storage is resized to the family count, keeping existing
//            elements up to that count; then every family name is appended
//            in table order.  Pass an empty list to get just the names.
//
// Note:
//   Names are as registered: a PostScript Type 1 family carries " (ps)".
//   Also resolves the symbol font key again (FontLibGetSymbolFontKey).
//   Nothing without a manager.
KSFONTMGR_API void FontLibRetrieveFontFamilies(KsSArray<KsString>& names);

// FontLibGetFontName
//
// Output:
//   name :: The name of the family at index `family`.
//
// Note:
//   An index outside the table, or no manager, throws KsStrongAssertFailed.
KSFONTMGR_API void FontLibGetFontName(int family, KsString& name);

// FontLibGetFontNameForRTF
//
// Input and output:
//   name :: The name for a rich text font table: its type marker cut off,
//           then " (TrueType)" appended to a plain name and " (fnx)" kept
//           for UG/NX fonts; an empty name becomes "TTF UNKNOWN".
//
// Note:
//   Needs no manager.
KSFONTMGR_API void FontLibGetFontNameForRTF(KsString& name);

// FontLibGetFontNameWithPrefix
//
//   Gives a name the type marker a CAD file expects.
//
// Input and output:
//   name :: "(fnx)" in any case becomes " (fnx)"; "(truetype)" is cut off;
//           "(creofnx)", "(ndx)" and "(creotruetype)" stay; a CATIA font
//           code ("GOTH", "ROM1", ...) gets " (font)"; any other name gets
//           " (ps)".  Empty names, the symbol font name, "TTF SYMBOLS",
//           "TTF UNKNOWN" and "TTF_DEFAULT_CREO" stay as they are.
//
// Output:
//   isTrueType :: Whether the name is of type KS_FONT_TYPE_TRUETYPE.  May be
//                 null.
//
// Note:
//   Reads the symbol font name from the manager when there is one;
//   otherwise works without it.
KSFONTMGR_API void FontLibGetFontNameWithPrefix(KsString& name, bool* isTrueType);

// FontLibGetTypeFontFromName
//
// Input and output:
//   name :: Cut before the first type marker found, searched case-sensitively
//           in the order " (ps)", " (fnx)", " (font)", "(creofnx)",
//           "(creotruetype)"; otherwise unchanged.
//
// Return:
//   KS_FONT_TYPE_POSTSCRIPT, _UG, _CATIA, _CREO or _CREO_TRUETYPE for those
//   markers; KS_FONT_TYPE_CREO_DEFAULT for "TTF_DEFAULT_CREO";
//   KS_FONT_TYPE_NONE for an empty name; else KS_FONT_TYPE_TRUETYPE.
//
// Note:
//   Needs no manager.
KSFONTMGR_API EFontType FontLibGetTypeFontFromName(KsString& name);

// FontLibIsSymbolFontName
//
// Return:
//   True when the name is "Dozuri RAV", ignoring case.  Needs no manager.
KSFONTMGR_API bool FontLibIsSymbolFontName(const KsString& name);

// ---------------------------------------------------------------------------
// Metrics and drawing.
//
// Each call takes a key made by FontLibFindFontKey.  Without a manager they
// answer as for an invalid key: 0, false, a zero box.  Drawing goes through
// the graphics table of FontLibInitializeGL (callbacks.h) into the host's
// current GL context; without an installed table nothing is drawn and the
// result is still the advance.  A glyph beyond the bounds of font_limits.h (an
// image above KS_GLYPH_IMAGE_BYTE_LIMIT, an outline of more than
// KS_GLYPH_OUTLINE_POINT_LIMIT points) draws nothing and still advances.

// FontLibGetTextBox
//
//   KsFontKey::GetTextBox: width = advance of `text`, height = ascent, in
//   vector units (`vector` true) or bitmap pixels.  0 and 0 for an invalid
//   key, and until the font object of that kind exists.
KSFONTMGR_API void FontLibGetTextBox(const KsFontKey& key, const KsString& text, float& width, float& height,
                                     bool vector);

// FontLibCreateTextByBmp
//
//   Makes the key's bitmap font (sized by FontLibSetResolution) if it has
//   none.  `text` is not used.
//
// Return:
//   True when the key has a bitmap font afterwards.  False when the font
//   file cannot be opened or sized, when the key's style or size index is -1
//   or without a manager.
//
// Note:
//   Throws KsStrongAssertFailed when the family index lies outside the table
//   or the style or size index outside its list (the unset key included).
KSFONTMGR_API bool FontLibCreateTextByBmp(const KsFontKey& key, const KsString& text);

// FontLibDrawTextByBmp
//
//   Draws `text` as one-bit bitmaps with glBitmap, starting at the host's
//   current raster position.
//
// Return:
//   The advance in pixels.  0, drawing nothing, for an empty text or a key
//   without a bitmap font: call FontLibCreateTextByBmp first.
//
// Note:
//   Pixel-store and enable state are pushed and popped; blending is off for
//   the glyphs.  The raster position ends at the origin of the last glyph,
//   not behind it.  Underline, overline and strike-out bars are drawn as
//   quads and lines in the current modelview frame, from x = 0 to the
//   advance, in pixels.  Software bold and italic do not apply to bitmaps.
KSFONTMGR_API float FontLibDrawTextByBmp(const KsFontKey& key, const KsString& text);

// FontLibCreateTextByVector
//
//   Makes the key's vector font if it has none and measures `text` with it.
//
// Output:
//   missingGlyphs :: May be null.  Set to false first; true when the font
//                    lacks a character of `text` (never for the symbol
//                    font).  The result is then 0.
//
// Return:
//   The advance in capital heights: vector units times GetFontScale.  0 for
//   an invalid key, an empty text, a font that cannot be opened, missing
//   glyphs (when asked), or without a manager.
//
// Note:
//   A software style marks its vector font bold or italic here.
KSFONTMGR_API float FontLibCreateTextByVector(const KsFontKey& key, const KsString& text,
                                              bool* missingGlyphs);

// FontLibDrawTextByVector
//
//   Draws `text` as filled outlines: each glyph is tessellated once through
//   the host's GLU tessellator and drawn with glBegin/glVertex2f/glEnd as
//   triangles, then edged with closed line strips.
//
// Input:
//   mesh, box :: Accepted and left untouched.
//
// Return:
//   The advance in vector units (an em is 10), unscaled.  0, drawing
//   nothing, for an empty text or a key without a vector font: call
//   FontLibCreateTextByVector first.
//
// Note:
//   Vertices are in vector units around the current modelview origin; the
//   host's matrix scales and places them.  The matrix is pushed and popped.
//   Unless the font is a CAD stroke font (CATIA, UG/NX) or GL_MULTISAMPLE
//   is on (when glIsEnabled was installed), the edges are drawn with
//   GL_LINE_SMOOTH inside a pushed line state; smoothing shows only when
//   the host has enabled blending (for example GL_SRC_ALPHA,
//   GL_ONE_MINUS_SRC_ALPHA).  GL's initial state has GL_MULTISAMPLE on even
//   in a drawable without sample buffers: a host drawing into such a
//   drawable should disable it, or the edges stay unsmoothed.  Decoration
//   bars follow the glyphs.  Software bold and italic apply.
//
//   Throws KsStrongAssertFailed when the key's family index lies outside the
//   table.
KSFONTMGR_API float FontLibDrawTextByVector(const KsFontKey& key, const KsString& text, ct_Mesh* mesh,
                                            KsFontBox* box);

// FontLibDrawTextByVectorContour
//
//   Streams the outlines of `text` through the contour table of
//   FontLibInitializeContour instead of drawing them (order: callbacks.h).
//   Points are in vector units with the text's origin at 0, 0.
//
// Return:
//   The advance in vector units; 0 for an empty text or a key without a
//   vector font.  Without an installed contour table nothing is streamed.
KSFONTMGR_API float FontLibDrawTextByVectorContour(const KsFontKey& key, const KsString& text);

// ---------------------------------------------------------------------------
// Length estimation.

// FontLibEstimateLength
//
//   Length of `text` in the font `fontName` (a type marker is cut off) of
//   type `type`, without drawing.  A family of the table is measured with
//   its font, in capital heights; any other name uses CAD metrics from the
//   data font file or the built-in tables, in ascents (types
//   KS_FONT_TYPE_TRUETYPE and KS_FONT_TYPE_POSTSCRIPT: reference heights).
//
// Input:
//   skipHeightRatio :: Leave `heightRatio` at 1.
//
// Output:
//   lineSpacing :: The CAD line spacing; descent / ascent for a family of
//                  the table; 0.1 when nothing is known.
//   charSpacing :: A factor of the ascent; 0 for a family of the table.
//   descent,
//   ascent      :: Both positive; the ascent with its extra height.
//   heightRatio :: Reference height / ascent for the CAD stroke types unless
//                  skipHeightRatio, else 1.
//   charSet     :: That of the CAD metrics, else KS_PRC_CHARSET_NOT_SET.
//   done        :: Always true.
//
// Input and output:
//   fixedWidth :: In: KS_FONT_TYPE_CATIA applies its fixed width.  Out:
//                 true when the result comes from CAD metrics with a
//                 nominal width.
//
// Return:
//   The length.  A font without metrics gives 0 and fixedWidth false, the
//   other outputs at the values above.  Without a manager likewise.
//
// Note:
//   Metrics found are kept for the manager's life.  A name found nowhere is
//   remembered too: for the CAD types (KS_FONT_TYPE_CATIA to
//   KS_FONT_TYPE_CREO_DEFAULT) until the data font file's path, size or
//   modification time changes, for the others for the manager's life.  The
//   format of the file: docs/data-font-file.md.
KSFONTMGR_API float FontLibEstimateLength(bool skipHeightRatio, const KsString& text,
                                          const KsString& fontName, EFontType type, float& lineSpacing,
                                          float& charSpacing, float& descent, float& ascent,
                                          float& heightRatio, bool& fixedWidth, EPRCCharSet& charSet,
                                          bool& done);

#endif
