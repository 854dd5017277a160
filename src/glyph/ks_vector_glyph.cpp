// SPDX-License-Identifier: MIT
#include "glyph/ks_vector_glyph.h"

#include "freetype/ft_units.h"
#include "glyph/callback_tables.h"
#include "glyph/ft_tessellation_work.h"
#include "glyph/gl_enums.h"
#include "glyph/horizontal_scale.h"
#include "ksfontmgr/font_limits.h"
#include "platform/trace.h"

namespace ks::glyph {

namespace {

using ft::From26Dot6;

// All vector fonts share one budget, as bitmap fonts share theirs.
uint64_t g_keptMeshBytes = 0;
uint64_t g_meshBudget = KS_VECTOR_MESH_BUDGET;

// Contour points are in 26.6 units; the host draws pixels of the 10-point
// font; x is scaled about the glyph's origin for a length-keeping text.
void Vertex(const ft::FTPoint& p) {
    g_gl.Vertex2f(From26Dot6(float(p.x)) * HorizontalScale(), From26Dot6(float(p.y)));
}

}  // namespace

uint64_t KeptMeshBytes() { return g_keptMeshBytes; }

void SetMeshBudget(uint64_t bytes) { g_meshBudget = bytes; }

KsVectorGlyph::KsVectorGlyph(FT_GlyphSlot slot) : FTGlyph(slot) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        err = FT_Err_Invalid_Outline;
        return;
    }
    // Flattening multiplies the points and the tessellator's time grows
    // faster than their count: an outline past the bound is left out, and
    // the glyph stays without error so that it keeps its advance.
    if (uint64_t(slot->outline.n_points) > KS_GLYPH_OUTLINE_POINT_LIMIT) return;
    vectoriser = std::make_unique<FTVectoriser>(slot->outline);
    needsBuild = true;
}

KsVectorGlyph::~KsVectorGlyph() { g_keptMeshBytes -= keptBytes; }

void KsVectorGlyph::Build() {
    needsBuild = false;
    // Checked before the first draw rather than at loading, so that
    // measuring costs nothing more; the contours go too, since a host's own
    // tessellator would pay the same.
    if (!workChecked) {
        workChecked = true;
        const TessellationWork work = EstimateTessellationWork(*vectoriser);
        if (work.overBound) {
            KS_TRACE_AT(
                kGlyph, 1,
                "glyph refused: %llu vertices, %llu meetings, %llu pair tests, past the tessellation bound",
                static_cast<unsigned long long>(work.vertices),
                static_cast<unsigned long long>(work.meetings),
                static_cast<unsigned long long>(work.pairTests));
            vectoriser.reset();
            return;
        }
    }
    if (!GLTableInstalled()) return;
    vectoriser->MakeMesh(1.0);
    const uint64_t bytes = vectoriser->Mesh()->Bytes();
    if (g_keptMeshBytes + bytes <= g_meshBudget) {
        keptBytes = bytes;
        g_keptMeshBytes += bytes;
    }
}

bool KsVectorGlyph::HasOutline() const {
    return vectoriser && vectoriser->ContourCount() >= 1 && vectoriser->PointCount() >= 3;
}

const ft::FTPoint& KsVectorGlyph::Render(const ft::FTPoint& pen, bool stepMode) {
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
    if (keptBytes == 0) {
        vectoriser->DropMesh();  // past the budget: made again for the next draw
        needsBuild = true;
    }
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
        g_gl.Begin(gl::LINE_STRIP);
        for (uint64_t p = 0; p < contour.PointCount(); ++p) Vertex(contour.Point(p));
        Vertex(contour.Point(0));
        g_gl.End();
    }
}

void KsVectorGlyph::StreamContours(const ft::FTPoint& pen) const {
    if (!ContourTableInstalled() || !HasOutline()) return;
    const double scale = HorizontalScale();
    auto vertex = [&pen, scale](const ft::FTPoint& p) {
        g_contour.ContourVertex(From26Dot6(p.x) * scale + pen.x, From26Dot6(p.y) + pen.y);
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
