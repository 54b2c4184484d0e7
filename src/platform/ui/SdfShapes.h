#pragma once
// Signed distances to simple 2D shapes (negative inside), for building the
// icon sprites. Coordinates are in the icon's unit square [-1, 1], y up.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace rh::ui::sdf {

inline float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

inline float box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f) {
    glm::vec2 q = glm::abs(p - c) - half + radius;
    return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, glm::vec2(0.0f))) - radius;
}

// A capsule: the segment a-b thickened by r.
inline float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

inline float triangle(glm::vec2 p, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
    glm::vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    glm::vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    glm::vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    glm::vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    glm::vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    float s = (e0.x * e2.y - e0.y * e2.x) < 0.0f ? -1.0f : 1.0f;
    glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                    glm::vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                           glm::vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y < 0.0f ? -1.0f : 1.0f);
}

// A ring of radius r and thickness 2*t, kept where the angle from +y is
// within `aperture` radians either side (pi: the whole ring), turned by `turn`.
inline float arc(glm::vec2 p, glm::vec2 c, float r, float t, float aperture, float turn = 0.0f) {
    glm::vec2 q = p - c;
    float cs = std::cos(-turn), sn = std::sin(-turn);
    q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    q.x = std::abs(q.x);
    glm::vec2 sc(std::sin(aperture), std::cos(aperture));
    float d = (sc.y * q.x > sc.x * q.y) ? glm::length(q - sc * r) : std::abs(glm::length(q) - r);
    return d - t;
}

inline float star5(glm::vec2 p, glm::vec2 c, float r, float inner) {
    const glm::vec2 k1(0.809016994375f, -0.587785252292f);
    const glm::vec2 k2(-k1.x, k1.y);
    p -= c;
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0, 1);
    float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
}

inline float unite(float a, float b) { return std::min(a, b); }
inline float cut(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }
// Union with a rounded seam of width k.
inline float blend(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return glm::mix(b, a, h) - k * h * (1.0f - h);
}

}  // namespace rh::ui::sdf
