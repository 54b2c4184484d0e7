#pragma once
// Draws the running scene: the arena when the scene has an ArenaStage, every
// animated human (fighters one by one, spectators instanced by look) from
// its animator's skinning, seen from the main camera under the arena's
// lighting; then the screen-space layers (UI, overlay) through a hook.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"

namespace rh {

class HumanBody;

class RenderSystem : public EngineSystem {
public:
    RenderSystem(Engine& engine, render::RenderBackend& renderer);
    ~RenderSystem() override;

    void setViewport(glm::ivec2 size) { viewport_ = size; }
    // Called after the 3D pass with the viewport size (UI, overlay text).
    void setScreenLayer(std::function<void(glm::ivec2)> layer) { screenLayer_ = std::move(layer); }
    // Skips drawing (a minimised window) while the game goes on.
    void setEnabled(bool on) { enabled_ = on; }

    void render() override;
    void sceneChanged() override;

    // The CPU side of a frame: camera, lighting and the draw list.
    void buildFrame(render::FrameView& view, render::DrawList& list);
    const render::RenderStats& stats() const { return renderer_.stats(); }

private:
    struct Batch {
        render::MeshId mesh = render::kNoMesh;
        std::vector<glm::mat4> models;
        std::vector<glm::mat4> palettes;
    };
    render::MeshId meshFor(const HumanBody& body);
    void ensureArena();

    Engine& engine_;
    render::RenderBackend& renderer_;
    glm::ivec2 viewport_{1280, 720};
    std::function<void(glm::ivec2)> screenLayer_;
    bool enabled_ = true;
    struct ArenaParts {
        render::MeshId mat = 0, skirt = 0, ring = 0, floor = 0, stands = 0, rig = 0, lamps = 0;
        render::TextureProjection matTexture, skirtTexture;
        std::array<glm::mat4, 4> skirtPlacements{};
        bool built = false;
    } arena_;
    std::map<std::string, render::MeshId> bodyMeshes_;  // by look
    std::map<const HumanBody*, render::MeshId> meshOfBody_;  // a body's look is read once
    std::map<render::MeshId, Batch> crowd_;
    render::DrawList list_;
    std::vector<std::array<glm::mat4, 32>> scratch_;
};

}  // namespace rh
