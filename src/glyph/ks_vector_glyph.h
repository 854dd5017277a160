// SPDX-License-Identifier: MIT
// KsVectorGlyph: a glyph drawn from its outline, as filled pieces and
// outline strips through the graphics table or as contours through the
// contour table.
#ifndef KSFONTMGR_GLYPH_KS_VECTOR_GLYPH_H
#define KSFONTMGR_GLYPH_KS_VECTOR_GLYPH_H

#include <memory>

#include "glyph/ft_glyph.h"
#include "glyph/ft_vectoriser.h"

namespace ks::glyph {

// Bytes of meshes all vector glyphs of the process keep.
uint64_t KeptMeshBytes();
// The mesh budget in force: KS_VECTOR_MESH_BUDGET, unless a test lowered it
// to show the budget with a few glyphs. Meshes kept stay kept.
void SetMeshBudget(uint64_t bytes);

class KsVectorGlyph : public FTGlyph {
public:
    // Flattens the slot's outline; a slot without one gives error 20, an
    // outline of more than KS_GLYPH_OUTLINE_POINT_LIMIT points is not
    // flattened either (it keeps its advance and box, draws nothing).
    explicit KsVectorGlyph(FT_GlyphSlot slot);
    // Gives the kept mesh's bytes back to the budget.
    ~KsVectorGlyph() override;

    // The first render checks the tessellation bound
    // (KS_GLYPH_TESSELLATION_WORK_LIMIT): a glyph past it lets its outline
    // go and from then on draws nothing and gives no contours, like one past
    // the point bound. Otherwise it tessellates, when the graphics table is
    // installed by then, and keeps the mesh while all vector glyphs together
    // keep no more than the mesh budget; past it the mesh is made for
    // each draw and dropped after it. Step mode translates the host's matrix by `pen` and draws;
    // otherwise the contours stream at the absolute position `pen`.
    const ft::FTPoint& Render(const ft::FTPoint& pen, bool stepMode) override;

    // Null for a slot without an outline, with one past the point bound, or,
    // after the first render, past the tessellation bound.
    const FTVectoriser* Vectoriser() const { return vectoriser.get(); }

private:
    void Build();
    // Enough of an outline to draw or stream.
    bool HasOutline() const;
    void DrawFill() const;
    void DrawOutline() const;
    void StreamContours(const ft::FTPoint& pen) const;

    std::unique_ptr<FTVectoriser> vectoriser;
    bool needsBuild = false;
    bool workChecked = false;
    // Bytes of the mesh counted in the budget; 0 while none is kept.
    uint64_t keptBytes = 0;
};

}  // namespace ks::glyph

#endif
