// SPDX-License-Identifier: MIT
#include "glyph/ft_glyph_mesh.h"

namespace ks::glyph {

namespace {

// Collects what the GLU tessellator emits for one outline: begin opens a piece, vertices are
// copied into it, and end moves it to the list. The mesh travels through GLU as the untyped data
// pointer, so callers must register exactly that type.
FTGlyphMesh& MeshOf(void* data) { return *static_cast<FTGlyphMesh*>(data); }

}  // namespace

void FTGlyphMesh::BeginCallback(KsGLenum type, void* data) {
    FTGlyphMesh& mesh = MeshOf(data);
    mesh.current = std::make_unique<FTTesselation>(type);
}

void FTGlyphMesh::VertexCallback(void* vertex, void* data) {
    FTGlyphMesh& mesh = MeshOf(data);
    if (mesh.current && vertex) mesh.current->AddPoint(*static_cast<const ft::FTPoint*>(vertex));
}

void FTGlyphMesh::CombineCallback(KsGLdouble coords[3], void* /*neighbours*/[4], KsGLfloat /*weights*/[4],
                                  void** out, void* data) {
    FTGlyphMesh& mesh = MeshOf(data);
    // GLU hands this address back later as a vertex, so the point must stay put until tessellation
    // ends.
    mesh.combinePoints.emplace_front(coords[0], coords[1], coords[2]);
    *out = &mesh.combinePoints.front();
}

void FTGlyphMesh::EndCallback(void* data) {
    FTGlyphMesh& mesh = MeshOf(data);
    if (!mesh.current) return;
    mesh.current->Finish();
    // The move leaves current null, so a stray vertex or second end is ignored.
    mesh.tesselations.push_back(std::move(mesh.current));
}

void FTGlyphMesh::Finish() {
    tesselations.shrink_to_fit();
    combinePoints.clear();
}

uint64_t FTGlyphMesh::Bytes() const {
    uint64_t bytes = sizeof(*this) + tesselations.size() * sizeof(tesselations[0]);
    for (const auto& piece : tesselations) bytes += piece->Bytes();
    return bytes;
}

void FTGlyphMesh::ErrorCallback(KsGLenum code, void* data) { MeshOf(data).err = code; }

}  // namespace ks::glyph
