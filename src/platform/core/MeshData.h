#pragma once
// CPU-side triangle mesh, as generated for mannequins and the arena and
// uploaded by the renderer. Skinned meshes carry up to four bone influences
// per vertex; static meshes leave the bone arrays empty.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace rh {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;         // linear RGB + alpha, per vertex
    std::vector<glm::u8vec4> boneIndices;  // empty for static meshes
    std::vector<glm::vec4> boneWeights;    // sums to 1 per vertex
    std::vector<std::uint32_t> indices;    // triangles, counter-clockwise front faces

    bool skinned() const { return !boneIndices.empty(); }
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace rh
