// SPDX-License-Identifier: MIT
// Width-preserving stand-ins: a text in a missing CAD font, drawn with its
// stand-in, measures and draws as long as FontLibEstimateLength says it is
// in the missing font. Off by default; while it is off every function
// measures and draws exactly as without this header.
#ifndef KSFONTMGR_FONT_LENGTH_H
#define KSFONTMGR_FONT_LENGTH_H

#include "export.h"
#include "font_key.h"
#include "ks_string.h"

// The bounds of a length factor. A text whose factor would fall outside
// them (a stand-in far narrower or wider than the missing font, or a text
// of characters the metrics do not describe) is drawn unscaled.
inline constexpr float KS_LENGTH_FACTOR_MIN = 0.5f;
inline constexpr float KS_LENGTH_FACTOR_MAX = 2.0f;

// Why a key and a text get the factor they get.
enum class EFontLengthFactor : int {
    Off = 0,               // the setting is off (or no manager)
    NotAStandIn = 1,       // the key carries no factor (see FontLibSetKeepLength)
    Applied = 2,           // Factor is the ratio, within the bounds
    OutOfBounds = 3,       // the ratio is outside the bounds: drawn unscaled
    NothingToMeasure = 4,  // an empty text, bitmap text before the key's bitmap
                           // font is made, or a length of 0 in either font
};

// FontLibGetLengthFactor's answer.
struct KsLengthFactor {
    float Factor = 1;  // what measuring and drawing use; 1 unless Applied
    EFontLengthFactor Reason = EFontLengthFactor::Off;
    // Estimated length over the stand-in's length; 0 when not measured.
    float Ratio = 0;
    // Both lengths, in capital heights of the stand-in (vector) or in
    // pixels of the key's bitmap font (bitmap); 0 when not measured.
    float EstimatedLength = 0;
    float StandInLength = 0;
};

// FontLibSetKeepLength
//   Turns the setting on or off for the manager (off when it is created).
//   While on, a name lookup (FontLibFindFontKey by name, FontLibResolveFontKey)
//   whose name is a CAD stroke font without an outline file
//   (StrokeFontWithoutOutline) and whose metrics are known (the data font
//   file, or the built-in CATIA, NX and Creo tables; the name's type marker,
//   else CATIA, NX and Creo in turn) gives a key that carries a horizontal
//   factor; the record says so (KsFontResolution::KeepsLength). A
//   metric-compatible substitute carries none: it already has the widths.
//   Such a key has a size entry of its own (its font objects are made by
//   the create calls as for any key), so a key of the stand-in family
//   asked for by its own name is never scaled.
//   The factor is worked out per text: FontLibEstimateLength's length of
//   the text in the missing font over the stand-in's length of it. It
//   applies to FontLibCreateTextByVector's result, KsFontKey::GetFontAdvance
//   and GetTextBox (width), FontLibGetTextBox, the three draw functions'
//   results and drawing, and the contours:
//     - vector text and contours are scaled in x about the text's origin
//       (every vertex, every glyph's position; decoration bars as long as
//       the scaled text);
//     - bitmap text keeps its glyph images and spreads or tightens the
//       steps between them; its factor compares with the bitmap font's own
//       advances, so the hinted widths add up to the estimate in pixels.
//   KsFontKey::GetFontContours asks per character, so each character gets
//   the factor of its own one-character text. Ascent, descent and the font
//   scale stay unscaled. Does nothing without a manager.
KSFONTMGR_API void FontLibSetKeepLength(bool on);
// FontLibGetKeepLength
//   The setting; false without a manager.
KSFONTMGR_API bool FontLibGetKeepLength();

// FontLibGetLengthFactor
//   The factor measuring and drawing would use for `key` and `text`, in
//   vector or bitmap text, with the reason. `record`, when given, receives
//   all of it. Makes the key's vector font when missing, as
//   KsFontKey::GetFontScale does; bitmap text without the key's bitmap font
//   answers NothingToMeasure.
//
//   Returns the factor (1 unless the reason is Applied).
KSFONTMGR_API float FontLibGetLengthFactor(const KsFontKey& key, const KsString& text, bool vector,
                                           KsLengthFactor* record);

#endif
