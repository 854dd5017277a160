#include "glyph/ks_vector_glyph.h"

#include "glyph/callback_tables.h"

namespace ks::glyph {

namespace {

// FreeType's code for a slot that holds no outline.
constexpr FT_Error kInvalidOutline = 20;
constexpr KsGLenum kLineStrip = 3;
constexpr float kPerPixel = 0.015625f;

void Vertex(const FTPoint& p) { g_gl.Vertex2f(float(p.x) * kPerPixel, float(p.y) * kPerPixel); }

}  // namespace

KsVectorGlyph::KsVectorGlyph(FT_GlyphSlot slot) : FTGlyph(slot) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        err = kInvalidOutline;
        return;
    }
    vectoriser = std::make_unique<FTVectoriser>(slot->outline);
    needsBuild = true;
}

KsVectorGlyph::~KsVectorGlyph() = default;

void KsVectorGlyph::Build() {
    needsBuild = false;
    if (GLTableInstalled()) vectoriser->MakeMesh(1.0);
}

bool KsVectorGlyph::HasOutline() const {
    return vectoriser && vectoriser->ContourCount() >= 1 && vectoriser->PointCount() >= 3;
}

const FTPoint& KsVectorGlyph::Render(const FTPoint& pen, bool stepMode) {
    if (needsBuild) Build();
    if (!stepMode) {
        StreamContours(pen);
        return advance;
    }
    if (!GLTableInstalled()) return advance;
    g_gl.Translatef(float(pen.x), float(pen.y), 0);
    if (!vectoriser || !vectoriser->Mesh()) return advance;
    DrawFill();
    if (HasOutline()) DrawOutline();
    return advance;
}

void KsVectorGlyph::DrawFill() const {
    const FTGlyphMesh& mesh = *vectoriser->Mesh();
    for (uint64_t i = 0; i < mesh.TesselationCount(); ++i) {
        const FTTesselation& piece = *mesh.Tesselation(i);
        g_gl.Begin(piece.PolygonType());
        for (uint64_t p = 0; p < piece.PointCount(); ++p) Vertex(piece.Point(p));
        g_gl.End();
    }
}

void KsVectorGlyph::DrawOutline() const {
    for (int c = 0; c < vectoriser->ContourCount(); ++c) {
        const FTOutlineContour& contour = *vectoriser->Contour(c);
        if (contour.PointCount() == 0) continue;
        g_gl.Begin(kLineStrip);
        for (uint64_t p = 0; p < contour.PointCount(); ++p) Vertex(contour.Point(p));
        Vertex(contour.Point(0));
        g_gl.End();
    }
}

void KsVectorGlyph::StreamContours(const FTPoint& pen) const {
    if (!ContourTableInstalled() || !HasOutline()) return;
    auto vertex = [&pen](const FTPoint& p) {
        g_contour.ContourVertex(p.x * 0.015625 + pen.x, p.y * 0.015625 + pen.y);
    };
    g_contour.PolygonBegin();
    for (int c = 0; c < vectoriser->ContourCount(); ++c) {
        const FTOutlineContour& contour = *vectoriser->Contour(c);
        if (contour.PointCount() == 0) continue;
        g_contour.ContourBegin();
        for (uint64_t p = 0; p < contour.PointCount(); ++p) vertex(contour.Point(p));
        vertex(contour.Point(0));
        g_contour.ContourEnd();
    }
    g_contour.PolygonEnd();
}

}  // namespace ks::glyph
