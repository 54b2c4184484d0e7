#pragma once
// Every animated human in every frame: a generated mannequin per look,
// skinned by its animator; fighters one by one, spectators instanced by
// look so that a crowd sharing a dozen looks is a dozen draws.
#include <map>
#include <string>
#include <vector>

#include "platform/render/RenderSystem.h"

namespace rh {

class HumanBody;

class FigureDrawer : public render::SceneDrawer {
public:
    FigureDrawer(Engine& engine, render::RenderBackend& renderer) : engine_(engine), renderer_(renderer) {}
    ~FigureDrawer() override;

    void addToFrame(render::FrameView& view, render::DrawList& list) override;
    void sceneChanged() override;

private:
    struct Batch {
        render::MeshId mesh = render::kNoMesh;
        std::vector<glm::mat4> models;
        std::vector<glm::mat4> palettes;
    };
    render::MeshId meshFor(const HumanBody& body);

    Engine& engine_;
    render::RenderBackend& renderer_;
    std::map<std::string, render::MeshId> bodyMeshes_;       // by look
    std::map<const HumanBody*, render::MeshId> meshOfBody_;  // a body's look is read once
    std::map<render::MeshId, Batch> crowd_;
};

}  // namespace rh
