/*
 * Turns simple solids into triangles appended to one mesh. Each round shape hands a callback to
 * patch(), which lays out vertices ring by ring and joins them, while box() goes through grid().
 * Both end in vertex(), which adds one entry to each attribute array in use, so these grow in
 * step. Colour and skin are builder state read at that moment, so set them before adding the solid
 * they belong to. Indices count from the vertices already present, which lets many solids share
 * one output.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rh::render {

// Slot 0 holds `bone` and keeps whatever the neighbours leave, so the weights sum to one. With
// parentBlend 0.2 and share 0.5, a point at t = 0.1 gives the parent 0.5 * (1 - 0.5) = 0.25 and
// keeps 0.75.
void Skin::weigh(const glm::vec3& p, glm::u8vec4& indices, glm::vec4& weights) const {
    indices = glm::u8vec4(std::uint8_t(std::max(bone, 0)), 0, 0, 0);
    weights = glm::vec4(1, 0, 0, 0);
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment without length has no t to compute, which would divide by zero; the vertex then
    // stays wholly with `bone`.
    if (len2 <= 0.0f) return;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    float wParent = 0.0f, wChild = 0.0f;
    if (parent >= 0 && parentBlend > 0.0f && t < parentBlend) wParent = share * (1.0f - t / parentBlend);
    if (child >= 0 && childBlend > 0.0f && t > 1.0f - childBlend)
        wChild = share * (t - (1.0f - childBlend)) / childBlend;
    // The child takes slot 1 when the parent has no weight here, so the used slots stay
    // contiguous.
    int slot = 1;
    if (wParent > 0.0f) {
        indices[slot] = std::uint8_t(parent);
        weights[slot++] = wParent;
    }
    if (wChild > 0.0f) {
        indices[slot] = std::uint8_t(child);
        weights[slot++] = wChild;
    }
    weights.x = 1.0f - wParent - wChild;
}

void MeshBuilder::vertex(const glm::vec3& p, const glm::vec3& n) {
    out_.positions.push_back(p);
    const float len = glm::length(n);
    // Callers may pass normals of any length; one too short to normalise becomes straight up.
    out_.normals.push_back(len > 1e-8f ? n / len : glm::vec3(0, 1, 0));
    out_.colors.push_back(colorFn_ ? colorFn_(p) : color_);
    if (skinned_) {
        glm::u8vec4 idx;
        glm::vec4 w;
        skin_.weigh(p, idx, w);
        out_.boneIndices.push_back(idx);
        out_.boneWeights.push_back(w);
    }
}

void MeshBuilder::patch(int rings, int slices,
                        const std::function<void(int i, int j, glm::vec3& p, glm::vec3& n)>& at) {
    const auto base = std::uint32_t(out_.positions.size());
    // One extra column: on a closed shape j = slices repeats the position of j = 0, so the last
    // quad needs no wrap-around.
    const int cols = slices + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j <= slices; ++j) {
            glm::vec3 p, n;
            at(i, j, p, n);
            vertex(p, n);
        }
    // Going around (j) then along (i) is counter-clockwise from outside.
    // Rings shrunk to a point (poles, disc centres) would only add slivers.
    auto same = [&](std::uint32_t x, std::uint32_t y) {
        return glm::distance(out_.positions[x], out_.positions[y]) < 1e-6f;
    };
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < slices; ++j) {
            // Corners a and b lie on ring i, d and c on ring i + 1. With base 0 and 8 slices, i =
            // 1 and j = 2 give a = 11, b = 12, c = 21, d = 20.
            const std::uint32_t a = base + std::uint32_t(i * cols + j);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + std::uint32_t(cols) + 1;
            const std::uint32_t d = a + std::uint32_t(cols);
            // Where a and b coincide, the second triangle alone covers the quad; where c and d
            // coincide, the first does.
            if (!same(a, b)) out_.indices.insert(out_.indices.end(), {a, b, c});
            if (!same(c, d)) out_.indices.insert(out_.indices.end(), {a, c, d});
        }
}

void MeshBuilder::ellipsoid(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& radii,
                            int slices, int stacks, float exponent) {
    const float pi = glm::pi<float>();
    const float e = std::max(exponent, 1.0f);
    // Around the solid's Y axis: (Z, X, Y) is right-handed.
    patch(stacks + 1, slices, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        const float theta = pi * float(i) / float(stacks);  // 0 at -Y pole
        const float phi = 2.0f * pi * float(j) / float(slices);
        glm::vec3 d(std::sin(theta) * std::sin(phi), -std::cos(theta), std::sin(theta) * std::cos(phi));
        // Scale the direction onto the surface |x/a|^e + |y/b|^e + |z/c|^e = 1.
        const glm::vec3 q = glm::abs(d / radii);
        const float sum = std::pow(q.x, e) + std::pow(q.y, e) + std::pow(q.z, e);
        // The sum grows with the e-th power of the length, so its -1/e power is the scale that
        // reaches the surface. For radii (2, 1, 1), e = 2 and d along X, q.x is 0.5, the sum 0.25
        // and the scale 2, landing on x = 2.
        const glm::vec3 local = d * std::pow(std::max(sum, 1e-12f), -1.0f / e);
        const glm::vec3 u = local / radii;
        // The gradient of the surface equation without its constant factor e; sign() restores the
        // side that abs() drops. Rotating it by `axes` keeps it a normal only while those columns
        // are orthonormal.
        const glm::vec3 grad = glm::sign(u) * glm::pow(glm::abs(u), glm::vec3(e - 1.0f)) / radii;
        p = center + axes * local;
        n = axes * (glm::dot(grad, grad) > 0.0f ? grad : d);
    });
}

void MeshBuilder::capsule(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int slices, int rings,
                          const glm::vec3& side, const glm::vec2& section) {
    const float pi = glm::pi<float>();
    glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    axis = len > 1e-6f ? axis / len : glm::vec3(0, 1, 0);
    glm::vec3 w = side - axis * glm::dot(side, axis);
    // A `side` parallel to the axis leaves nothing after the projection, so a world axis well away
    // from parallel stands in.
    if (glm::dot(w, w) < 1e-8f)
        w = std::abs(axis.x) < 0.9f ? glm::cross(axis, glm::vec3(1, 0, 0))
                                    : glm::cross(axis, glm::vec3(0, 1, 0));
    w = glm::normalize(w);                    // squashed by section.x
    const glm::vec3 u = glm::cross(w, axis);  // u × w = axis; squashed by section.y

    // Profile: (axial offset, radius, axial normal, radial normal).
    struct Ring {
        float s, r, ns, nr;
    };
    std::vector<Ring> profile;
    // With rings = 12, cap and body are both 4: 5 cap rings, 3 between and 5 more, 13 in all. The
    // order runs from the tip beyond a to the tip beyond b, as the winding in patch() needs.
    const int cap = std::max(rings / 3, 2);
    for (int k = 0; k <= cap; ++k) {
        const float th = 0.5f * pi * float(k) / float(cap);
        profile.push_back({-ra * std::cos(th), ra * std::sin(th), -std::cos(th), std::sin(th)});
    }
    const int body = std::max(rings - 2 * cap, 1);
    const float slope = len > 1e-6f ? (rb - ra) / len : 0.0f;
    // On a taper the side normal leans towards the thinner end: ra 0.2, rb 0.1 and length 1 give
    // slope -0.1 and a normal along (0.1, 1).
    const glm::vec2 bn = glm::normalize(glm::vec2(-slope, 1.0f));
    for (int k = 1; k < body; ++k) {
        const float t = float(k) / float(body);
        profile.push_back({t * len, glm::mix(ra, rb, t), bn.x, bn.y});
    }
    for (int k = cap; k >= 0; --k) {
        const float th = 0.5f * pi * float(k) / float(cap);
        profile.push_back({len + rb * std::cos(th), rb * std::sin(th), std::cos(th), std::sin(th)});
    }
    patch(int(profile.size()), slices, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        const Ring& r = profile[std::size_t(i)];
        const float phi = 2.0f * pi * float(j) / float(slices);
        const float c = std::cos(phi), s = std::sin(phi);
        const glm::vec3 offset = u * (c * section.y) + w * (s * section.x);
        // An ellipse's normal divides by the factors that its points are multiplied by, so neither
        // part of `section` may be zero.
        const glm::vec3 radial = glm::normalize(u * (c / section.y) + w * (s / section.x));
        p = a + axis * r.s + offset * r.r;
        n = axis * r.ns + radial * r.nr;
    });
}

void MeshBuilder::cylinder(const glm::vec3& a, const glm::vec3& b, float radius, int slices, bool caps) {
    const float pi = glm::pi<float>();
    glm::vec3 axis = glm::normalize(b - a);
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 w = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 u = glm::cross(w, axis);
    auto around = [&](int j) {
        const float phi = 2.0f * pi * float(j) / float(slices);
        return u * std::cos(phi) + w * std::sin(phi);
    };
    patch(2, slices, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        n = around(j);
        p = (i == 0 ? a : b) + n * radius;
    });
    if (!caps) return;
    // Flat discs: ring 0 at the centre, ring 1 on the rim.
    patch(2, slices, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        // Walking the rim backwards makes this disc face along the axis; the one at a needs the
        // forward order. Discs have their own rim vertices, so the edge shades sharply.
        n = axis;
        p = b + around(slices - j) * (i == 0 ? 0.0f : radius);
    });
    patch(2, slices, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        n = -axis;
        p = a + around(j) * (i == 0 ? 0.0f : radius);
    });
}

void MeshBuilder::box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
    // Faces 0 and 1 are plus and minus the first axis, and so on. Each is its own grid, 24
    // vertices in all, because corners need a different normal per face.
    for (int f = 0; f < 6; ++f) {
        const int k = f / 2;
        const float sgn = (f % 2 == 0) ? 1.0f : -1.0f;
        const glm::vec3 n = axes[k] * sgn;
        // Two in-face axes with cross(u, v) along n.
        glm::vec3 u = axes[(k + 1) % 3] * half[(k + 1) % 3] * 2.0f;
        glm::vec3 v = axes[(k + 2) % 3] * half[(k + 2) % 3] * 2.0f;
        if (glm::dot(glm::cross(u, v), n) < 0.0f) std::swap(u, v);  // any handedness of `axes`
        const glm::vec3 origin = center + n * half[k] - 0.5f * u - 0.5f * v;
        grid(origin, u, v, 1, 1);
    }
}

void MeshBuilder::grid(const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v, int cellsU,
                       int cellsV) {
    // Needs u and v that are neither zero nor parallel, and cell counts of at least 1, since they
    // divide below.
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = std::uint32_t(out_.positions.size());
    for (int j = 0; j <= cellsV; ++j)
        for (int i = 0; i <= cellsU; ++i)
            vertex(origin + u * (float(i) / float(cellsU)) + v * (float(j) / float(cellsV)), n);
    const auto row = std::uint32_t(cellsU + 1);
    for (int j = 0; j < cellsV; ++j)
        for (int i = 0; i < cellsU; ++i) {
            // With base 0 and cellsU = 2, row is 3, so cell i = 1, j = 0 yields triangles 1, 2, 5
            // and 1, 5, 4.
            const std::uint32_t a = base + std::uint32_t(j) * row + std::uint32_t(i);
            out_.indices.insert(out_.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
}

}  // namespace rh::render
