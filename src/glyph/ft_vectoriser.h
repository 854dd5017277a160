// SPDX-License-Identifier: MIT
// FTVectoriser: a glyph outline as flattened contours, and its
// tessellation through the host's GLU.
#ifndef KSFONTMGR_GLYPH_FT_VECTORISER_H
#define KSFONTMGR_GLYPH_FT_VECTORISER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "freetype/ft_face.h"
#include "glyph/ft_glyph_mesh.h"
#include "glyph/ft_outline_contour.h"

namespace ks::glyph {

class FTVectoriser {
public:
    // Reads the outline's arrays only here.
    explicit FTVectoriser(const FT_Outline& outline);
    ~FTVectoriser();
    FTVectoriser(const FTVectoriser&) = delete;
    FTVectoriser& operator=(const FTVectoriser&) = delete;

    // Tessellates the contours through the graphics table, which must be
    // installed, replacing any earlier mesh.
    void MakeMesh(double zNormal);

    int ContourCount() const { return contourCount; }
    // Points of all contours together.
    uint64_t PointCount() const;
    // Null when `i` is out of range.
    const FTOutlineContour* Contour(int i) const {
        return i >= 0 && i < contourCount ? contourList[i].get() : nullptr;
    }
    // Null until tessellated.
    const FTGlyphMesh* Mesh() const { return mesh.get(); }
    void DropMesh() { mesh.reset(); }

private:
    // `fed` holds the points as the tessellator takes them, three doubles
    // each that stay in place until the polygon ends.
    void FeedContours(GLUtesselator* tess, bool reverse, std::vector<ft::FTPoint>& fed);

    std::unique_ptr<std::unique_ptr<FTOutlineContour>[]> contourList;
    std::unique_ptr<FTGlyphMesh> mesh;
    int16_t contourCount = 0;
    int outlineFlags = 0;
};

}  // namespace ks::glyph

#endif
