// SPDX-License-Identifier: MIT
#include "glyph/horizontal_scale.h"

namespace ks::glyph {

namespace {

// Drawing is single-threaded, as the host tables are process-wide.
float g_horizontalScale = 1.0f;

}  // namespace

float HorizontalScale() { return g_horizontalScale; }

HorizontalScaleScope::HorizontalScaleScope(float factor) : saved_(g_horizontalScale) {
    g_horizontalScale = factor;
}

HorizontalScaleScope::~HorizontalScaleScope() { g_horizontalScale = saved_; }

}  // namespace ks::glyph
