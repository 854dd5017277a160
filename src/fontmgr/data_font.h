// KsDataFont: one CAD font's metrics, from the data font file or a table.
#ifndef KSFONTMGR_FONTMGR_DATA_FONT_H
#define KSFONTMGR_FONTMGR_DATA_FONT_H

#include <cstdint>

#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "platform/geom_alloc.h"

struct KsCharRange {
    uint16_t first;
    uint16_t last;
    uint16_t width;
};

struct KsCharWidth {
    uint16_t code;
    uint16_t width;
};

struct KsDataFont {
    uint32_t refs = 0;  // first field: C_ptr counts here
    KsString FontName;
    int32_t Type = KS_FONT_TYPE_NONE;
    int32_t CharSet = KS_PRC_CHARSET_NOT_SET;
    float Ascent = 0;
    float AscentMore = 0;
    float Descent = 0;
    float ReferenceHeight = 0;
    float LineSpacing = 0;
    float CharSpacing = 0;
    float FixedWidth = 0;
    bool FullWidthAsAscent = false;
    KsSArray<KsCharRange, KsPlainStorage<KsCharRange>> CharRanges;
    KsSArray<KsCharWidth, KsKernelStorage<KsCharWidth>> WidthCache;
};

#endif
