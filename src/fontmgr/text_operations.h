// SPDX-License-Identifier: MIT
// The manager's text operations behind the exported text functions.
#ifndef KSFONTMGR_FONTMGR_TEXT_OPERATIONS_H
#define KSFONTMGR_FONTMGR_TEXT_OPERATIONS_H

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/ks_string.h"

namespace ks::fontmgr {

// Makes sure the key has its bitmap font; the text is not used.
bool CreateTextByBmp(KsFontMgr& manager, const KsFontKey& key, const KsString& text);
// Creates the key's vector font when missing and measures the text in
// capital heights. With `missingGlyphs`, a text the font cannot show fully
// (the symbol font excepted) sets it and measures 0.
float CreateTextByVector(KsFontMgr& manager, const KsFontKey& key, const KsString& text, bool* missingGlyphs);

// Draw with the key's existing font (none: 0, nothing drawn); each returns
// the run's advance in that font's units.
float DrawTextByBmp(KsFontMgr& manager, const KsFontKey& key, const KsString& text);
float DrawTextByVector(KsFontMgr& manager, const KsFontKey& key, const KsString& text);
float DrawTextByVectorContour(KsFontMgr& manager, const KsFontKey& key, const KsString& text);

}  // namespace ks::fontmgr

#endif
