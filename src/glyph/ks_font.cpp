#include "ksfontmgr/ks_font.h"

// Size entries in the family table release their handles; until the glyph
// engine creates fonts, no handle exists and nothing is owned.
KsFont::~KsFont() = default;
