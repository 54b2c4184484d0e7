// The fighter's rib cage as one solid whose front is raised into two flat
// pectoral slabs. Separate round solids for the pectorals read as breasts
// in a close-up; lifting the rib cage's own surface gives a broad chest
// that blends into the collarbones and armpits and ends in a crisp fold.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/MannequinParts.h"

namespace rh::render::mannequin {

namespace {

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How far (reference metres) the surface at c is lifted, given relative
// to the chest joint of a 1.80 m body; sw widens the girdle. Above the fold
// the pectorals rise; below it the rib cage tucks under the belly, so the
// fold is where the two solids meet rather than where they flicker.
float pectoralLift(const glm::vec3& c, float sw) {
    if (c.z <= 0.0f) return 0.0f;
    const float ax = std::abs(c.x) / sw;
    // Lower border: just above the nipple line, rising towards the armpit.
    const float fold = 0.07f + 0.2f * std::max(ax - 0.03f, 0.0f);
    const float below = smooth(fold - 0.03f, fold + 0.012f, c.y);
    const float above = 1.0f - smooth(fold + 0.05f, fold + 0.13f, c.y);  // fades into the collarbone
    const float sternum = smooth(0.004f, 0.028f, ax);                    // shallow groove at the midline
    const float flank = 1.0f - smooth(0.1f, 0.16f, ax);                  // runs out into the armpit
    const float front = smooth(0.03f, 0.08f, c.z);
    const float bulk = 1.0f - 0.5f * smooth(fold, fold + 0.12f, c.y);  // thickest along the lower edge
    const float pectoral = 0.016f * above * sternum * flank * bulk;
    const float tuck = -0.016f * (1.0f - smooth(0.12f, 0.16f, ax));
    return front * (tuck + (pectoral - tuck) * below);
}

}  // namespace

void addRibCage(MeshBuilder& mb, const Joints& j, const Recipe& r) {
    const float k = j.k, sw = r.shoulderWidth;
    const glm::vec3 chest = j[anim::Bone::Chest];
    const glm::vec3 centre = chest + k * glm::vec3(0, 0.12f, -0.005f);
    const glm::vec3 radii = k * glm::vec3(0.165f * sw, 0.165f, 0.122f);
    const float e = 2.3f;
    if (!r.muscles) {
        mb.ellipsoid(centre, radii, r.slices, r.rings, e);
        return;
    }

    // Finely tessellated so the fold under the pectorals is a clean line.
    const int slices = 2 * r.slices + 8, stacks = 3 * r.rings + 2;
    const float pi = glm::pi<float>();
    // Point on the superellipsoid (as MeshBuilder::ellipsoid spans it),
    // lifted along its normal; also returns the unlifted normal.
    auto surface = [&](float theta, float phi, glm::vec3* baseNormal) {
        const glm::vec3 d(std::sin(theta) * std::sin(phi), -std::cos(theta), std::sin(theta) * std::cos(phi));
        const glm::vec3 q = glm::abs(d / radii);
        const float sum = std::pow(q.x, e) + std::pow(q.y, e) + std::pow(q.z, e);
        const glm::vec3 local = d * std::pow(std::max(sum, 1e-12f), -1.0f / e);
        const glm::vec3 u = local / radii;
        glm::vec3 n = glm::sign(u) * glm::pow(glm::abs(u), glm::vec3(e - 1.0f)) / radii;
        n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : d;
        if (baseNormal) *baseNormal = n;
        const glm::vec3 p = centre + local;
        return p + n * (k * pectoralLift((p - chest) / k, sw));
    };
    mb.patch(stacks + 1, slices, [&](int i, int jj, glm::vec3& p, glm::vec3& n) {
        const float theta = pi * float(i) / float(stacks);
        const float phi = 2.0f * pi * float(jj) / float(slices);
        glm::vec3 base;
        p = surface(theta, phi, &base);
        n = base;
        if (i == 0 || i == stacks) return;  // poles: untouched by the lift
        const float h = 1e-3f;
        const glm::vec3 dTheta = surface(theta + h, phi, nullptr) - surface(theta - h, phi, nullptr);
        const glm::vec3 dPhi = surface(theta, phi + h, nullptr) - surface(theta, phi - h, nullptr);
        const glm::vec3 c = glm::cross(dPhi, dTheta);
        if (glm::dot(c, c) < 1e-20f) return;
        n = glm::normalize(c);
        if (glm::dot(n, base) < 0.0f) n = -n;
    });
}

}  // namespace rh::render::mannequin
