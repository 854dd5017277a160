// SPDX-License-Identifier: MIT
// Coverage fallback: characters a key's face lacks, measured and drawn with
// another installed family that has them. Off by default; while it is off
// every function measures and draws exactly as without this header.
#ifndef KSFONTMGR_FONT_FALLBACK_H
#define KSFONTMGR_FONT_FALLBACK_H

#include "export.h"
#include "font_key.h"
#include "ks_array.h"
#include "ks_string.h"

// FontLibSetCoverageFallback
//   Turns the fallback on or off for the manager (off when it is created).
//   While on, a character the key's face does not map is measured and drawn
//   from the first family of its fallback chain that maps it:
//     1. families that cover the character's script (three quarters of its
//        letters, or 2,000 of them), and among them for Chinese, Japanese
//        and Korean characters first those whose OS/2 code pages are of the
//        manager's language (the system's when it was created: Japanese, Simplified or
//        Traditional Chinese, Korean);
//     2. within each of those groups, first the families of the key's own
//        design class (sans, serif, monospace, from the face's PANOSE or IBM
//        class) when it is known, then those with more letters of the script,
//        then in table order;
//     3. then any family that maps the character, in the same order.
//   The symbol font's family never stands in, nor does a face with a symbol
//   charmap; the symbol font's keys get no fallback (their codes stand for
//   CAD symbols). Only TrueType, OpenType and Type 1 families stand in.
//   What changes, for vector and bitmap text alike: FontLibCreateTextByVector
//   (a text the chain covers is not missing), KsFontKey::GetFontAdvance and
//   GetTextBox, FontLibGetTextBox, the three draw functions and the contours
//   (FontLibDrawTextByVectorContour, KsFontKey::GetFontContours). Each
//   fallback glyph comes from its family's face (the key's style slot when
//   the family has a file for it, else its first file) at the key's size and
//   in the key's software style; kerning applies only between two glyphs of
//   one face; ascent, descent, decorations and the font scale stay the key's
//   own. A KsFont the host holds measures its own face only.
//   Each face's coverage is read when registration opens the face and kept
//   in the font index with the rest of what registration reads, so a chain
//   is built without opening a face; it is kept as sorted ranges of 16-bit
//   codes, or one bit per code when that is smaller, at most 8 KiB per face.
//   A family registered otherwise (FontLibAddFont) has its first face read
//   on the first character a face lacks. Does nothing without a manager.
KSFONTMGR_API void FontLibSetCoverageFallback(bool on);
// FontLibGetCoverageFallback
//   The setting; false without a manager.
KSFONTMGR_API bool FontLibGetCoverageFallback();

// FontLibGetFallbackFamilies
//   The families the fallback chain takes for the characters of `text` that
//   the key's face lacks, whether or not the setting is on: each family once,
//   in the order of its first character. `uncovered`, when given, receives
//   the characters of the text that no family maps, each once, in the order
//   of the text. Both are emptied first. Without a manager, for an invalid
//   key or the symbol font's key, both stay empty.
//
//   Returns the number of families.
KSFONTMGR_API int FontLibGetFallbackFamilies(const KsFontKey& key, const KsString& text,
                                             KsSArray<KsString>& families, KsString* uncovered);

// FontLibGetUncoveredCharacters
//   The characters that a fallback chain found in no family since the
//   manager was created or the record was cleared, each once, in code
//   order. Empty without a manager.
KSFONTMGR_API void FontLibGetUncoveredCharacters(KsString& characters);
// FontLibClearUncoveredCharacters
//   Empties that record. Does nothing without a manager.
KSFONTMGR_API void FontLibClearUncoveredCharacters();

#endif
