// KsVectorGlyph: a glyph drawn from its outline, as filled pieces and
// outline strips through the graphics table or as contours through the
// contour table.
#ifndef KSFONTMGR_GLYPH_KS_VECTOR_GLYPH_H
#define KSFONTMGR_GLYPH_KS_VECTOR_GLYPH_H

#include <memory>

#include "glyph/ft_glyph.h"
#include "glyph/ft_vectoriser.h"

namespace ks::glyph {

class KsVectorGlyph : public FTGlyph {
public:
    // Flattens the slot's outline; a slot without one gives error 20, an
    // outline of more than KS_GLYPH_OUTLINE_POINT_LIMIT points is not
    // flattened either (it keeps its advance and box, draws nothing).
    explicit KsVectorGlyph(FT_GlyphSlot slot);
    ~KsVectorGlyph() override;

    // The first render tessellates, when the graphics table is installed
    // by then. Step mode translates the host's matrix by `pen` and draws;
    // otherwise the contours stream at the absolute position `pen`.
    const ft::FTPoint& Render(const ft::FTPoint& pen, bool stepMode) override;

    // Null for a slot without an outline or with one past the bound.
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
};

}  // namespace ks::glyph

#endif
