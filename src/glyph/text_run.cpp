// SPDX-License-Identifier: MIT
#include "glyph/text_run.h"

#include <cmath>

#include "glyph/callback_tables.h"
#include "glyph/ft_font.h"
#include "glyph/gl_enums.h"
#include "glyph/horizontal_scale.h"

namespace ks::glyph {

namespace {

// CAD stroke fonts are drawn without line smoothing.
bool IsStrokeFontType(EFontType type) {
    return type == KS_FONT_TYPE_CATIA || type == KS_FONT_TYPE_UG || type == KS_FONT_TYPE_UG_SYMBOLS;
}

// A table that lacks the IsEnabled entry counts as multisampling off, so BeginLineSmoothing then
// turns line smoothing on for fonts that are not stroke fonts.
bool MultisampleOn() { return g_gl.IsEnabled && g_gl.IsEnabled(gl::MULTISAMPLE) != 0; }

// Pushes the line state and turns smoothing on where it helps; returns
// whether it pushed.
bool BeginLineSmoothing(const RunStyle& style) {
    // Leaving before the push keeps the host's attribute stack untouched, which the false result
    // tells the caller.
    if (IsStrokeFontType(style.Type) || MultisampleOn()) return false;
    g_gl.PushAttrib(gl::LINE_BIT);
    g_gl.Enable(gl::LINE_SMOOTH);
    return true;
}

bool HasDecoration(const RunStyle& style) { return style.Underline || style.Overline || style.StrikeOut; }

void DrawGraphicsBar(float y, float length, float thickness) {
    g_gl.Begin(gl::QUADS);
    g_gl.Vertex2f(0, y);
    g_gl.Vertex2f(length, y);
    g_gl.Vertex2f(length, y - thickness);
    g_gl.Vertex2f(0, y - thickness);
    g_gl.End();
    // The top edge keeps a bar of zero thickness visible.
    g_gl.Begin(gl::LINES);
    g_gl.Vertex2f(0, y);
    g_gl.Vertex2f(length, y);
    g_gl.End();
}

void StreamBar(float y, float length, float thickness) {
    g_contour.ContourBegin();
    g_contour.PolygonBegin();
    g_contour.ContourVertex(0.0, double(y));
    g_contour.ContourVertex(double(length), double(y));
    g_contour.ContourVertex(double(length), double(y - thickness));
    g_contour.ContourVertex(0.0, double(y - thickness));
    g_contour.PolygonEnd();
    g_contour.ContourEnd();
}

void DrawDecorations(const RunStyle& style, const FTFont& font, float width, bool graphics) {
    // All three bars share the underline's thickness. When UnderlineMetrics answers zero, the
    // quads collapse and only their top-edge lines remain in graphics mode.
    UnderlinePlacement underline = UnderlineMetrics(font);
    // The bars follow the font being drawn, so that bitmap runs get them in
    // pixels like their glyphs.
    float ascent = font.Ascender();
    float descent = font.Descender();
    if (style.Underline) DrawDecorationBar(underline.position, width, underline.thickness, graphics);
    if (style.Overline) DrawDecorationBar(ascent, width, underline.thickness, graphics);
    if (style.StrikeOut) {
        // With an ascent of 8 and a descent of -2 the strike-out's top edge lies at 3, halfway
        // between them.
        float middle = float(double(ascent + descent) * 0.5);
        DrawDecorationBar(middle, width, underline.thickness, graphics);
    }
}

}  // namespace

UnderlinePlacement UnderlineMetrics(const FTFont& font) {
    UnderlinePlacement placement;
    float position = float(font.UnderlinePosition());
    float ascender = float(font.FaceAscender());
    // A zero ascender would divide by zero below, so the placement keeps its default zeros.
    if (position == 0.0f || ascender == 0.0f) return placement;
    float size = font.Ascender();
    // The ratio of two face values cancels their units: a position of -100 with a face ascender of
    // 800 and a font ascender of 8 gives -1.
    placement.position = position / ascender * size;
    // The absolute value keeps the bar extending downward from its top edge, since both drawing
    // paths subtract the thickness from y.
    placement.thickness = std::fabs(float(font.UnderlineThickness()) / ascender * size);
    return placement;
}

void DrawDecorationBar(float y, float length, float thickness, bool graphics) {
    if (graphics) {
        if (GLTableInstalled()) DrawGraphicsBar(y, length, thickness);
    } else if (ContourTableInstalled()) {
        StreamBar(y, length, thickness);
    }
}

float RenderTextRun(KsFont* handle, const KsString& text, const RunStyle& style, bool graphics) {
    FTFont* font = handle ? handle->Font() : nullptr;
    if (!font || text.IsEmpty()) return 0.0f;
    // The bars use this width, so it carries the same horizontal scale that the vector glyphs
    // apply to their points.
    float width = handle->Advance(text) * HorizontalScale();
    // Without a graphics table there is nowhere to draw; the run still
    // measures.
    if (graphics && !GLTableInstalled()) return width;

    bool pushedLineState = false;
    if (graphics) {
        // Step mode moves the host's matrix with each vector glyph. The saved matrix brings the
        // origin back to the start of the run.
        g_gl.PushMatrix();
        pushedLineState = BeginLineSmoothing(style);
    }
    font->Render(text.Data(), graphics);
    if (graphics) {
        // Popped only if BeginLineSmoothing pushed; otherwise this would take an entry that
        // belongs to the host.
        if (pushedLineState) g_gl.PopAttrib();
        g_gl.PopMatrix();
    }
    // Drawn after the matrix is restored, because the bars start at x = 0 of the run and not at
    // the last glyph's pen.
    if (HasDecoration(style)) DrawDecorations(style, *font, width, graphics);
    return width;
}

}  // namespace ks::glyph
