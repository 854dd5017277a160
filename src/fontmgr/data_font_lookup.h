// Finding the CAD metrics of a font that is not installed: the manager's
// caches, the data font file, then the built-in tables.
#ifndef KSFONTMGR_FONTMGR_DATA_FONT_LOOKUP_H
#define KSFONTMGR_FONTMGR_DATA_FONT_LOOKUP_H

#include <cstdint>

#include "fontmgr/data_font.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/ks_string.h"

namespace ks::fontmgr {

class KsFontMgr;

// The record for `name` (no type marker) and `type`, made and cached on the
// first request; null when there are no metrics. Names of types without
// built-in tables that have none are remembered, so requests of such types
// do not look them up again; names of the CAD types that have none are
// remembered while the data font file keeps its path, size and
// modification time, and looked up again once it changed.
C_ptr<KsDataFont> FindDataFontMetrics(KsFontMgr& manager, const KsString& name, EFontType type);

}  // namespace ks::fontmgr

#endif
