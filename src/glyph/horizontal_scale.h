// SPDX-License-Identifier: MIT
// A horizontal factor for the glyphs drawn during one call: vector glyphs
// scale their vertices in x, and every glyph receives its pen scaled in x,
// so bitmap glyphs keep their images and only their steps change.
#ifndef KSFONTMGR_GLYPH_HORIZONTAL_SCALE_H
#define KSFONTMGR_GLYPH_HORIZONTAL_SCALE_H

namespace ks::glyph {

// The factor in force; 1 outside a scope.
float HorizontalScale();

// Sets the factor for its lifetime and puts back the previous one. A factor
// of 1 changes no value, so a call without one draws as before.
class HorizontalScaleScope {
public:
    explicit HorizontalScaleScope(float factor);
    ~HorizontalScaleScope();
    HorizontalScaleScope(const HorizontalScaleScope&) = delete;
    HorizontalScaleScope& operator=(const HorizontalScaleScope&) = delete;

private:
    float saved_;
};

}  // namespace ks::glyph

#endif
