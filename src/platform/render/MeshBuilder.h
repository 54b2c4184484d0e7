#pragma once
// Builds generated meshes out of simple shaped solids: ellipsoids (and
// rounder or boxier superellipsoids), tapered capsules, cylinders, boxes and
// flat grids, each with a colour and, for skinned meshes, a rule that gives
// every vertex its bone weights. Triangles wind counter-clockwise seen from
// outside.
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/MeshData.h"

namespace rh::render {

// How a solid's vertices are weighted. A vertex is projected onto the
// segment a→b (t in 0..1). Within `parentBlend` of a it shares weight with
// `parent`, reaching `share` at a itself; within `childBlend` of b it
// shares with `child` likewise. Elsewhere it belongs to `bone` alone.
struct Skin {
    int bone = -1;  // -1: static mesh, no bone data
    int parent = -1;
    int child = -1;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f, 1.0f, 0.0f};
    float parentBlend = 0.0f;
    float childBlend = 0.0f;
    float share = 0.5f;

    static Skin none() { return {}; }
    static Skin rigid(int bone) {
        Skin s;
        s.bone = bone;
        return s;
    }
    // Weighted along a→b, blending into the neighbours near either end.
    static Skin segment(int bone, glm::vec3 a, glm::vec3 b, int parent, float parentBlend, int child,
                        float childBlend) {
        Skin s;
        s.bone = bone;
        s.a = a;
        s.b = b;
        s.parent = parent;
        s.parentBlend = parentBlend;
        s.child = child;
        s.childBlend = childBlend;
        return s;
    }

    void weigh(const glm::vec3& p, glm::u8vec4& indices, glm::vec4& weights) const;
};

using ColorFn = std::function<glm::vec4(const glm::vec3& position)>;

class MeshBuilder {
public:
    // Appends to `out`. For a skinned mesh every solid needs a Skin with a bone.
    MeshBuilder(MeshData& out, bool skinned) : out_(out), skinned_(skinned) {}

    void setColor(const glm::vec4& c) {
        color_ = c;
        colorFn_ = nullptr;
    }
    void setColor(const glm::vec3& c) { setColor(glm::vec4(c, 1.0f)); }
    // Colour by position (stripes, logos); replaces the flat colour.
    void setColorFn(ColorFn fn) { colorFn_ = std::move(fn); }
    void setSkin(const Skin& skin) { skin_ = skin; }

    // `axes` columns are the solid's unit X, Y, Z in model space. Exponent 2
    // is an ellipsoid; larger values flatten it towards a rounded box.
    void ellipsoid(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& radii, int slices,
                   int stacks, float exponent = 2.0f);
    void ellipsoid(const glm::vec3& center, const glm::vec3& radii, int slices, int stacks,
                   float exponent = 2.0f) {
        ellipsoid(center, glm::mat3(1.0f), radii, slices, stacks, exponent);
    }
    // Rounded both ends; radius ra at a, rb at b. `section` squashes the
    // cross-section along `side` (x) and the third axis (y).
    void capsule(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int slices, int rings,
                 const glm::vec3& side = glm::vec3(1, 0, 0), const glm::vec2& section = glm::vec2(1.0f));
    // Straight-sided, optionally closed with flat discs.
    void cylinder(const glm::vec3& a, const glm::vec3& b, float radius, int slices, bool caps);
    // Flat-shaded box.
    void box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
    void box(const glm::vec3& center, const glm::vec3& half) { box(center, glm::mat3(1.0f), half); }
    // A flat rectangle origin + u*s + v*t (s, t in 0..1) split into cells;
    // it faces along cross(u, v).
    void grid(const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v, int cellsU, int cellsV);

    // Generic patch: rings × (slices+1) vertices from `at(i, j)` where i runs
    // along the solid's axis and j around it (right-handed about the axis).
    void patch(int rings, int slices,
               const std::function<void(int i, int j, glm::vec3& p, glm::vec3& n)>& at);

private:
    void vertex(const glm::vec3& p, const glm::vec3& n);

    MeshData& out_;
    bool skinned_;
    glm::vec4 color_{1.0f};
    ColorFn colorFn_;
    Skin skin_;
};

}  // namespace rh::render
