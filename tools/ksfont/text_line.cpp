// SPDX-License-Identifier: MIT
#include "text_line.h"

#include <GL/gl.h>

#include "contour_recorder.h"
#include "ksfontmgr/font_fallback.h"
#include "ksfontmgr/font_length.h"
#include "ksfontmgr/fontlib.h"
#include "tool_error.h"
#include "utf.h"

namespace {

// Beyond this a single glyph image takes hundreds of megabytes.
constexpr float kLargestEm = 2048;

// Vector fonts have a 10-unit em; the key's size and the resolution say how
// many pixels an em takes.
float PixelsPerEm(const KsFontKey& key) {
    // A key without a size counts as 10 points. 18 points at a resolution of 96 make 24 pixels per
    // em.
    unsigned points = key.GetFontSize() ? key.GetFontSize() : 10;
    return float(points) * float(FontLibGetResolution()) / 72.0f;
}

// The vector run's outlines, decorations included, in vector units.
Extent VectorInk(const KsFontKey& key, const KsString& text, const Extent& layout) {
    // The recorder is not passed to the draw call, so it must exist before the text is drawn to
    // collect the outlines.
    ContourRecorder recorder;
    FontLibDrawTextByVectorContour(key, text);
    // Starting from the layout box gives a run without outlines, such as blanks, a box all the
    // same.
    return Covering(recorder.Groups(), layout);
}

// Smoothed edges and bitmap rounding reach one pixel beyond the outlines.
Extent Padded(const Extent& box) { return {box.left - 1, box.bottom - 1, box.right + 1, box.top + 1}; }

}  // namespace

// Refuses an oversized em before any glyph is made, then makes the glyphs, measures the outlines
// in vector units and scales them to pixels. A bitmap run is measured by its outlines too, joined
// with its bitmap metrics.
TextLine MeasureTextLine(const KsFontKey& key, const std::string& utf8, bool vector) {
    if (PixelsPerEm(key) > kLargestEm)
        throw ToolError("text of " + std::to_string(int(PixelsPerEm(key))) +
                        " pixels per em is too large (at most " + std::to_string(int(kLargestEm)) + ")");
    // The values follow the order of TextLine's fields. At 24 pixels per em a unit is 2.4 pixels;
    // the empty box is filled in at the end, and barWidth stays 0, which marks a text run.
    TextLine line{key,
                  KsString(utf8.c_str()),
                  vector,
                  PixelsPerEm(key) / 10.0f,
                  {},
                  {0, 0, 0},
                  FontLibGetCoverageFallback(),
                  FontLibGetKeepLength()};
    std::string family = ToUtf8(key.GetFontFamilyName());
    if (key.GetFontScale() == 0) throw ToolError("cannot open the font file of \"" + family + "\"");
    FontLibCreateTextByVector(key, line.text, nullptr);
    Extent vectorLayout{0, key.GetFontDescent(true), key.GetFontAdvance(line.text, true),
                        key.GetFontAscent(true)};
    Extent ink = Scaled(VectorInk(key, line.text, vectorLayout), line.pixelsPerUnit);
    if (!vector) {
        if (!FontLibCreateTextByBmp(key, line.text))
            throw ToolError("no bitmap font for \"" + family + "\" at this size");
        Extent bitmapLayout{0, key.GetFontDescent(false), key.GetFontAdvance(line.text, false),
                            key.GetFontAscent(false)};
        // Bitmap metrics are in pixels already, so they join the scaled outlines as they are.
        ink = bitmapLayout.Union(ink);
    }
    line.box = Padded(ink);
    return line;
}

// Leaves the text empty; a width above 0 is what makes DrawTextLine draw a bar.
TextLine BarLine(const KsFontKey& key, float pixels) {
    TextLine line;
    line.key = key;
    line.pixelsPerUnit = PixelsPerEm(key) / 10.0f;
    // A quarter of the vector ascent: 9 units at 2.4 pixels each give a bar 5.4 pixels high.
    const float height = key.GetFontAscent(true) * line.pixelsPerUnit * 0.25f;
    line.box = {0, 0, pixels, height};
    line.barWidth = pixels;
    line.ink = {0.8f, 0.2f, 0.1f};
    return line;
}

void DrawTextLine(const TextLine& line, float x, float y) {
    // A bar depends on no font setting, so it returns before they are touched.
    if (line.barWidth > 0) {
        glColor3f(line.ink[0], line.ink[1], line.ink[2]);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRectf(x, y, x + line.barWidth, y + float(line.box.top));
        return;
    }
    // The two settings are global to the library. They are switched to what the run was measured
    // with, so that the drawing fits its box, and put back at the end for the caller.
    const bool fallback = FontLibGetCoverageFallback();
    const bool keepLength = FontLibGetKeepLength();
    FontLibSetCoverageFallback(line.fallback);
    FontLibSetKeepLength(line.keepLength);
    glColor3f(line.ink[0], line.ink[1], line.ink[2]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, 0);
    if (line.vector) {
        // Outlines come in vector units; the scale turns them into pixels after the move to (x,
        // y).
        glScalef(line.pixelsPerUnit, line.pixelsPerUnit, 1);
        FontLibDrawTextByVector(line.key, line.text, nullptr, nullptr);
    } else {
        // The raster position latches the colour; decorations use the matrix.
        glRasterPos2f(0, 0);
        FontLibDrawTextByBmp(line.key, line.text);
    }
    // Clears the move and scale so that they do not carry over into later drawing.
    glLoadIdentity();
    FontLibSetCoverageFallback(fallback);
    FontLibSetKeepLength(keepLength);
}
