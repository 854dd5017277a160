// SPDX-License-Identifier: MIT
// TextLine: one run of text in one font key, drawn as bitmaps or as filled
// outlines, measured in picture pixels.
#ifndef KSFONT_TEXT_LINE_H
#define KSFONT_TEXT_LINE_H

#include <array>
#include <string>

#include "extent.h"
#include "ksfontmgr/font_key.h"

struct TextLine {
    KsFontKey key;
    KsString text;
    bool vector = true;
    float pixelsPerUnit = 1;  // vector-font units to pixels
    Extent box{};             // the run's metrics and ink, pixels, origin at 0
    std::array<float, 3> ink{0, 0, 0};
    bool fallback = false;    // the coverage fallback as it was when measured
    bool keepLength = false;  // the width-preserving setting as it was when measured
    // A filled bar of this many pixels instead of the text, ascent high (0: text).
    float barWidth = 0;
};

// A bar as long as `pixels`, as high as the key's vector ascent in pixels.
TextLine BarLine(const KsFontKey& key, float pixels);

// Makes the key's fonts and measures the run (with the coverage fallback
// as it is set now; the run is drawn the same way). The graphics table must be
// installed first: glyphs are tessellated on their first use.
TextLine MeasureTextLine(const KsFontKey& key, const std::string& utf8, bool vector);

// Draws the run with its origin at window position (x, y), y up.
void DrawTextLine(const TextLine& line, float x, float y);

#endif
