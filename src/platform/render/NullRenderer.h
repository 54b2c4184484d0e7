#pragma once
// A renderer without GL: meshes and textures get ids, every frame is packed
// exactly as the GL renderer packs it (so stats and skipped items are
// real), and nothing is drawn.
#include <vector>

#include "platform/render/FramePacker.h"
#include "platform/render/RenderBackend.h"

namespace rh::render {

class NullRenderer : public RenderBackend {
public:
    MeshId createMesh(const MeshData& mesh) override;
    void destroyMesh(MeshId id) override;
    bool hasMesh(MeshId id) const override;
    TextureId createTexture(const Image& srgb) override;
    void destroyTexture(TextureId id) override;
    void render(const FrameView& view, const DrawList& list) override;
    bool readPixels(Image&) override { return false; }
    const RenderStats& stats() const override { return stats_; }

    const PackedFrame& lastFrame() const { return packed_; }

private:
    std::vector<MeshKind> kinds_{MeshKind::Missing};
    std::vector<std::size_t> triangles_{0};
    std::vector<bool> textures_{false};
    FramePacker packer_;
    PackedFrame packed_;
    RenderStats stats_;
};

}  // namespace rh::render
