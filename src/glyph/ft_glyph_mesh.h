// SPDX-License-Identifier: MIT
// FTGlyphMesh: the pieces the host's GLU tessellator makes of one glyph
// outline, each an FTTesselation of one primitive type, kept for replay.
#ifndef KSFONTMGR_GLYPH_FT_GLYPH_MESH_H
#define KSFONTMGR_GLYPH_FT_GLYPH_MESH_H

#include <forward_list>
#include <memory>

#include "freetype/ft_face.h"
#include "glyph/ft_flat_point.h"
#include "glyph/ft_vector.h"
#include "ksfontmgr/callbacks.h"

namespace ks::glyph {

class FTTesselation {
public:
    explicit FTTesselation(KsGLenum type) : polygonType(type) {}
    FTTesselation(const FTTesselation&) = delete;
    FTTesselation& operator=(const FTTesselation&) = delete;

    // Kept in single precision, as they are drawn.
    void AddPoint(const ft::FTPoint& p) { points.push_back(FTFlatPoint(p)); }
    // Sizes the storage exactly once the piece is complete.
    void Finish() { points.shrink_to_fit(); }

    uint64_t PointCount() const { return points.size(); }
    uint64_t Bytes() const { return sizeof(*this) + points.size() * sizeof(FTFlatPoint); }
    ft::FTPoint Point(uint64_t i) const { return points[i].Widened(); }
    // Triangles, triangle strip or triangle fan, as the tessellator said.
    KsGLenum PolygonType() const { return polygonType; }

private:
    FTVector<FTFlatPoint> points;
    KsGLenum polygonType;
};

class FTGlyphMesh {
public:
    FTGlyphMesh() = default;
    ~FTGlyphMesh() = default;
    FTGlyphMesh(const FTGlyphMesh&) = delete;
    FTGlyphMesh& operator=(const FTGlyphMesh&) = delete;

    // The tessellator callbacks, registered with the mesh as polygon data.
    // They tolerate a host that calls them out of order.
    static void BeginCallback(KsGLenum type, void* mesh);
    static void VertexCallback(void* vertex, void* mesh);
    static void CombineCallback(KsGLdouble coords[3], void* neighbours[4], KsGLfloat weights[4], void** out,
                                void* mesh);
    static void EndCallback(void* mesh);
    static void ErrorCallback(KsGLenum code, void* mesh);

    // Sizes the storage exactly once the tessellator is done, and lets the
    // intersection points go: the pieces hold copies.
    void Finish();

    // Heap the mesh holds.
    uint64_t Bytes() const;

    uint64_t TesselationCount() const { return tesselations.size(); }
    // Null when `i` is out of range.
    const FTTesselation* Tesselation(uint64_t i) const {
        return i < tesselations.size() ? tesselations[i].get() : nullptr;
    }
    // The tessellator's last error, 0 if none.
    KsGLenum Error() const { return err; }
    void SetError(KsGLenum code) { err = code; }

private:
    std::unique_ptr<FTTesselation> current;
    FTVector<std::unique_ptr<FTTesselation>> tesselations;
    // Points made at intersections while tessellating; a list keeps their
    // addresses valid.
    std::forward_list<ft::FTPoint> combinePoints;
    KsGLenum err = 0;
};

}  // namespace ks::glyph

#endif
