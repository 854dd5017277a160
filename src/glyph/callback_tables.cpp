// SPDX-License-Identifier: MIT
#include "glyph/callback_tables.h"

namespace ks::glyph {

GLCallbacks g_gl = {};
ContourCallbacks g_contour = {};

void InstallContourTable(const ContourCallbacks& table) {
    // One null entry leaves the previous table whole, so ContourTableInstalled need test only
    // ContourBegin to vouch for all five.
    if (!table.ContourBegin || !table.ContourEnd || !table.PolygonBegin || !table.PolygonEnd ||
        !table.ContourVertex)
        return;
    g_contour = table;
}

}  // namespace ks::glyph
