// SPDX-License-Identifier: MIT
// Revalidation for hosts that run for days: whether the fonts loaded by
// FontLibLoadFonts still are what the folders hold, checked by the same
// stamps as every load, and loaded again only when they are not. The peer
// of fontconfig's FcConfigUptoDate with its rescan, except that every
// file's stamp is checked, so a font replaced in place is noticed too.
#ifndef KSFONTMGR_FONT_REVALIDATION_H
#define KSFONTMGR_FONT_REVALIDATION_H

#include "export.h"

// FontLibRevalidateFonts
//
// Checks what the last FontLibLoadFonts loaded: the stamp (kind, device,
// inode, size, modification and change time) of every folder it scanned
// and of every font file (and Type 1 metrics file) it used, and of each
// file that FontLibLoadAllFontOrvex registered after it. When any differs
// (a font installed, removed or replaced, in place or not), or a stamp of
// the last load was taken too close to a change of its file to prove
// anything, the family table is emptied and loaded again as FontLibLoadFonts
// loads it (through the font index: only the files that changed are read),
// and the files registered by path after the load are registered again.
//
// Return:
//   True when the fonts were loaded again. Every font key found before is
//   then to be found again: its indices may name another family, style or
//   size (a stale key draws and measures some font, never out of bounds).
//   False when nothing changed, when FontLibLoadFonts has not loaded the
//   table since the manager was created or FontLibRemoveAllFonts emptied it,
//   and without a manager.
//
// Cost:
//   One stamp per folder and file, no font opened, when nothing changed: a
//   host may call it every few seconds. It does not ask fontconfig again: a
//   font root added to fontconfig's configuration is seen by the next
//   manager.
KSFONTMGR_API bool FontLibRevalidateFonts();

#endif
