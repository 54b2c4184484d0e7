#pragma once
// The arena's static meshes on a renderer: generated and uploaded once,
// added to every frame's draw list. The game's render drawer and the
// showcase scene of the tools and tests share it.
#include <array>
#include <glm/glm.hpp>

#include "platform/render/DrawList.h"

namespace rh::render {

class RenderBackend;

struct ArenaModels {
    MeshId mat = kNoMesh, skirt = kNoMesh, ring = kNoMesh, floor = kNoMesh, stands = kNoMesh, rig = kNoMesh,
           lamps = kNoMesh;
    TextureProjection matTexture, skirtTexture;
    std::array<glm::mat4, 4> skirtPlacements{};

    void upload(RenderBackend& renderer);
    void destroy(RenderBackend& renderer);
    // Every mesh and texture was accepted by the renderer.
    bool complete() const;
    // The mat, the skirt's panels, the ring and the floor; with `stands` also
    // the stands, the rig and its lit lamps.
    void addTo(DrawList& list, bool stands) const;
};

}  // namespace rh::render
