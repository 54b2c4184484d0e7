#pragma once
// The arena's static meshes, generated to the dimensions in
// ArenaLayout.h: the ring (mat with artwork, skirt, padded posts,
// ropes), the floor, tiered stands with benches on all four sides, and the
// lighting rig over the ring. Also the spectators' seats.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/MeshData.h"
#include "platform/render/Image.h"

namespace rh::render {

// A flat part whose detail is a texture laid on by planar projection
// (see TextureProjection): uv = (dot(texU.xyz, p) + texU.w, dot(texV.xyz, p) + texV.w).
struct TexturedPart {
    MeshData mesh;  // white vertex colours
    Image texture;  // sRGB
    glm::vec4 texU{0.0f};
    glm::vec4 texV{0.0f};
};

struct ArenaMeshes {
    TexturedPart mat;    // canvas and apron top with the printed artwork
    TexturedPart skirt;  // one side's skirt panel; draw it with skirtPlacements
    std::array<glm::mat4, 4> skirtPlacements{};
    MeshData ring;    // posts and their pads, ropes
    MeshData floor;   // the arena floor (receives shadows, casts none)
    MeshData stands;  // tiers, benches and the walls behind them
    MeshData rig;     // the truss over the ring
    MeshData lamps;   // lamp lenses of the rig; draw these emissive
};

ArenaMeshes makeArenaMeshes();

struct Seat {
    glm::vec3 position;   // floor point under the seated spectator's hips
    float yaw;            // radians about +Y; 0 faces +Z
    glm::mat4 transform;  // translation × rotation: a spectator's object transform
    int tier;             // 0 is the front row
    int side;             // 0: -z, 1: +x, 2: +z, 3: -x
};

// Every seat, front row first, each facing the ring. Hundreds of them.
std::vector<Seat> arenaSeats();

// World positions of the four rig lamps (the spot lights hang there).
std::vector<glm::vec3> rigLampPositions();

}  // namespace rh::render
