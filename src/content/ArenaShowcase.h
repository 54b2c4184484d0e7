#pragma once
// A ready-made arena scene: the ring, two mannequin fighters facing each
// other in a guard, and a seated crowd. The viewer tool, the render tests
// and the benchmark all draw this; it also shows how game code feeds the
// renderer (meshes once, a FrameView and DrawList every frame).
#include <array>
#include <cstdint>
#include <vector>

#include "content/ArenaModels.h"
#include "content/FighterLook.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameView.h"

namespace rh::render {

class RenderBackend;

struct ShowcaseOptions {
    int spectators = 100;
    std::uint32_t seed = 7;
    bool guard = true;  // guard pose; false: bind pose
};

class ArenaShowcase {
public:
    // Generates and uploads every mesh. False if the renderer refused one.
    bool create(RenderBackend& renderer, const ShowcaseOptions& options = {});
    void destroy(RenderBackend& renderer);

    // CPU work of a frame: poses to skinning matrices (time in seconds
    // sways the crowd between its poses), the draw list and the lighting.
    void buildFrame(float time, FrameView& view, DrawList& list);

    static FighterLook redFighter();
    static FighterLook blueFighter();

    int spectatorCount() const { return int(crowdSeats_); }
    // Where the seated spectators are (their object origins), in no order.
    std::vector<glm::vec3> spectatorPositions() const;

    // Bone matrices of one crowd variant for each seated pose.
    struct CrowdVariant {
        MeshId mesh = 0;
        anim::Skeleton skeleton{};
        std::vector<glm::mat4> models;
        std::vector<glm::vec4> tints;
        std::vector<std::uint16_t> poseOf;
        std::vector<glm::mat4> palettes;  // poses × kBoneCount
    };

private:
    struct Fighter {
        MeshId mesh = 0;
        anim::Skeleton skeleton{};
        anim::Pose pose{};
        glm::mat4 transform{1.0f};
        std::array<glm::mat4, anim::kBoneCount> model{};
        std::array<glm::mat4, anim::kBoneCount> skin{};
    };

    void computeCrowdPalettes(float time);

    ArenaModels arena_;
    std::array<Fighter, 2> fighters_{};
    std::vector<CrowdVariant> crowd_;
    std::size_t crowdSeats_ = 0;
    bool guard_ = true;
};

}  // namespace rh::render
