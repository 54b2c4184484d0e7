/*
 * Keeps only the bookkeeping of a renderer: the kind and triangle count of each mesh, and which
 * textures are live. Mesh ids index two vectors that grow together, and render() passes the kinds
 * to the packer, then derives the statistics from the packed result.
 */
#include "platform/render/NullRenderer.h"

namespace rh::render {

MeshId NullRenderer::createMesh(const MeshData& mesh) {
    if (!meshLooksValid(mesh)) return kNoMesh;
    // Reuses the first freed slot, so an id held after destroyMesh() may come to name another
    // mesh. Slot 0 is never handed out.
    for (MeshId id = 1; id < kinds_.size(); ++id)
        if (kinds_[id] == MeshKind::Missing) {
            kinds_[id] = mesh.skinned() ? MeshKind::Skinned : MeshKind::Static;
            triangles_[id] = mesh.triangleCount();
            return id;
        }
    kinds_.push_back(mesh.skinned() ? MeshKind::Skinned : MeshKind::Static);
    triangles_.push_back(mesh.triangleCount());
    return MeshId(kinds_.size() - 1);
}

void NullRenderer::destroyMesh(MeshId id) {
    if (hasMesh(id)) kinds_[id] = MeshKind::Missing;
}

bool NullRenderer::hasMesh(MeshId id) const { return id < kinds_.size() && kinds_[id] != MeshKind::Missing; }

TextureId NullRenderer::createTexture(const Image& img) {
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() != std::size_t(img.width) * img.height * 4)
        return kNoTexture;
    // Texture ids, unlike mesh ids, are not reused.
    textures_.push_back(true);
    return TextureId(textures_.size() - 1);
}

void NullRenderer::destroyTexture(TextureId id) {
    if (id < textures_.size()) textures_[id] = false;
}

void NullRenderer::render(const FrameView& view, const DrawList& list) {
    packer_.pack(view, list, kinds_, packed_);
    stats_ = {};
    stats_.drawCalls = int(packed_.draws.size());
    stats_.instances = int(packed_.instances.size());
    stats_.paletteRows = packed_.paletteRows();
    stats_.skippedItems = packed_.skippedItems;
    // Widened before multiplying; 12 triangles drawn 50 times count as 600.
    for (const PackedDraw& d : packed_.draws)
        stats_.triangles += (long long)(triangles_[d.mesh]) * d.instanceCount;
}

}  // namespace rh::render
