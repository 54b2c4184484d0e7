#pragma once
// Geometry measurements the mesh tests share.
#include <glm/glm.hpp>

#include "platform/core/MeshData.h"

namespace rh::render::test {

// Positive for closed meshes whose triangles wind counter-clockwise outside.
inline double signedVolume(const MeshData& m) {
    double v = 0.0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                         c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Triangles whose winding disagrees with their vertex normals (degenerate ones ignored).
inline int flippedTriangles(const MeshData& m) {
    int bad = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
        const glm::vec3 g = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
        if (glm::length(g) < 1e-7f) continue;  // slivers at the poles: their winding is noise
        const glm::vec3 n = m.normals[i0] + m.normals[i1] + m.normals[i2];
        if (glm::dot(g, n) <= 0.0f) ++bad;
    }
    return bad;
}

struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    glm::vec3 size() const { return hi - lo; }
};

inline Bounds bounds(const MeshData& m) {
    Bounds b;
    for (const glm::vec3& p : m.positions) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

}  // namespace rh::render::test
