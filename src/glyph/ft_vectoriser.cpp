// SPDX-License-Identifier: MIT
#include "glyph/ft_vectoriser.h"

#include "glyph/callback_tables.h"
#include "glyph/gl_enums.h"

namespace ks::glyph {

namespace {

// Flattens each contour of an outline on construction, then tessellates on request through the
// function table g_gl. MakeMesh creates a tessellator, registers the mesh's callbacks and feeds
// the contours; the mesh goes along as polygon data, which is how the callbacks reach it. Register
// casts away a callback's type, so each enumerant must be paired with a function of the signature
// GLU calls for it.
template <class Callback>
void Register(GLUtesselator* tess, KsGLenum which, Callback callback) {
    g_gl.TessCallback(tess, which, reinterpret_cast<void (*)(void)>(callback));
}

}  // namespace

FTVectoriser::FTVectoriser(const FT_Outline& outline)
    : contourCount(outline.n_contours > 0 ? outline.n_contours : 0), outlineFlags(outline.flags) {
    if (contourCount == 0) return;
    contourList = std::make_unique<std::unique_ptr<FTOutlineContour>[]>(size_t(contourCount));
    int start = 0;
    for (int i = 0; i < contourCount; ++i) {
        // Ends are inclusive: ends 3 and 7 give starts 0 and 4, and the second contour has 7 - 4 +
        // 1 = 4 points.
        int end = outline.contours[i];
        contourList[i] =
            std::make_unique<FTOutlineContour>(outline.points + start, outline.tags + start, end - start + 1);
        start = end + 1;
    }
}

FTVectoriser::~FTVectoriser() = default;

uint64_t FTVectoriser::PointCount() const {
    uint64_t total = 0;
    for (int i = 0; i < contourCount; ++i) total += contourList[i]->PointCount();
    return total;
}

void FTVectoriser::MakeMesh(double zNormal) {
    mesh = std::make_unique<FTGlyphMesh>();
    GLUtesselator* tess = g_gl.NewTess();
    if (!tess) {
        // The mesh stays in place to carry the error, so Mesh() is not null here.
        mesh->SetError(glu::OUT_OF_MEMORY);
        return;
    }
    Register(tess, glu::TESS_BEGIN_DATA, &FTGlyphMesh::BeginCallback);
    Register(tess, glu::TESS_VERTEX_DATA, &FTGlyphMesh::VertexCallback);
    Register(tess, glu::TESS_COMBINE_DATA, &FTGlyphMesh::CombineCallback);
    Register(tess, glu::TESS_END_DATA, &FTGlyphMesh::EndCallback);
    Register(tess, glu::TESS_ERROR_DATA, &FTGlyphMesh::ErrorCallback);
    g_gl.TessProperty(
        tess, glu::TESS_WINDING_RULE,
        (outlineFlags & FT_OUTLINE_EVEN_ODD_FILL) ? glu::TESS_WINDING_ODD : glu::TESS_WINDING_NONZERO);
    bool reverse = (outlineFlags & FT_OUTLINE_REVERSE_FILL) != 0;
    g_gl.TessProperty(tess, glu::TESS_TOLERANCE, 0.0);
    g_gl.TessNormal(tess, 0.0, 0.0, zNormal);
    std::vector<ft::FTPoint> fed;
    // TessVertex is given addresses inside `fed`, so room for every point is taken first: a
    // reallocation in push_back would leave GLU with dangling pointers.
    fed.reserve(PointCount());
    g_gl.TessBeginPolygon(tess, mesh.get());
    FeedContours(tess, reverse, fed);
    g_gl.TessEndPolygon(tess);
    g_gl.DeleteTess(tess);
    mesh->Finish();
}

void FTVectoriser::FeedContours(GLUtesselator* tess, bool reverse, std::vector<ft::FTPoint>& fed) {
    for (int c = 0; c < contourCount; ++c) {
        const FTOutlineContour& contour = *contourList[c];
        uint64_t count = contour.PointCount();
        g_gl.TessBeginContour(tess);
        for (uint64_t p = 0; p < count; ++p) {
            // Reversed, a contour of 4 points is fed as 3, 2, 1, 0, which flips its winding.
            fed.push_back(contour.Point(reverse ? count - 1 - p : p));
            ft::FTPoint& q = fed.back();
            g_gl.TessVertex(tess, &q.x, &q);
        }
        g_gl.TessEndContour(tess);
    }
}

}  // namespace ks::glyph
