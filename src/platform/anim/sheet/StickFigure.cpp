/*
 * Turns joint matrices into line segments, sorts them by depth and paints them from far to near,
 * so nearer limbs cover those behind. SheetCamera supplies three axes: two place a point on the
 * canvas through project, and the third measures depth. Gloves and head are added after the sorted
 * segments and lie on top whatever their depth. The matrices must already be in model space, since
 * no parent transform is applied here.
 */
#include "platform/anim/sheet/StickFigure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rh::anim::sheet {

namespace {

constexpr Rgb kLeft{40, 90, 230};
constexpr Rgb kRight{220, 50, 40};
constexpr Rgb kTorso{50, 50, 55};
constexpr Rgb kPale{235, 235, 235};

Rgb sideColor(int bone) {
    switch (static_cast<Bone>(bone)) {
        case Bone::ShoulderL:
        case Bone::UpperArmL:
        case Bone::ForearmL:
        case Bone::HandL:
        case Bone::ThighL:
        case Bone::ShinL:
        case Bone::FootL:
            return kLeft;
        case Bone::ShoulderR:
        case Bone::UpperArmR:
        case Bone::ForearmR:
        case Bone::HandR:
        case Bone::ThighR:
        case Bone::ShinR:
        case Bone::FootR:
            return kRight;
        default:
            return kTorso;
    }
}

struct Segment {
    glm::vec3 a, b;
    int bone;
    float thickness;
    // Distance of the midpoint along the camera's toward axis; larger is nearer the viewer.
    float depth;
};

// In a glm matrix the fourth column holds the translation, which is the joint's position.
glm::vec3 jointOf(const std::array<glm::mat4, kBoneCount>& m, int bone) { return glm::vec3(m[bone][3]); }
glm::vec3 pointIn(const std::array<glm::mat4, kBoneCount>& m, int bone, const glm::vec3& local) {
    // The 1 in w makes the joint's translation count, as needed for a point.
    return glm::vec3(m[bone] * glm::vec4(local, 1.0f));
}

}  // namespace

SheetCamera SheetCamera::orbit(float azimuthDeg, float elevationDeg) {
    const float a = glm::radians(azimuthDeg), e = glm::radians(elevationDeg);
    SheetCamera c;
    c.toward = glm::vec3(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
    const glm::vec3 forward = -c.toward;
    // Elevation must stay clear of 90 degrees either way: there forward is parallel to the world's
    // up, the cross product vanishes and right has no direction.
    c.right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    c.up = glm::cross(c.right, forward);
    return c;
}

SheetCamera SheetCamera::top() {
    SheetCamera c;
    c.right = {1, 0, 0};
    c.up = {0, 0, 1};
    c.toward = {0, 1, 0};
    return c;
}

glm::vec2 project(const SheetCamera& cam, glm::vec2 origin, float scale, const glm::vec3& p) {
    // The up part is negated because canvas y grows downward. Depth has no effect on position or
    // size. With up = +Y and 63 pixels per metre, a point 1 m high lands 63 pixels above origin.
    return origin + glm::vec2(glm::dot(p, cam.right), -glm::dot(p, cam.up)) * scale;
}

void drawStickFigure(Raster& raster, const SheetCamera& cam, glm::vec2 origin, float scale,
                     const Skeleton& skeleton, const std::array<glm::mat4, kBoneCount>& model,
                     const glm::vec3& offset) {
    std::vector<Segment> segs;
    // Scales with the figure but never drops below 2 pixels; at 63 pixels per metre the product is
    // about 1.8, so the minimum applies.
    const float limb = std::max(2.0f, scale * 0.028f);
    auto add = [&](const glm::vec3& a, const glm::vec3& b, int bone, float thickness) {
        segs.push_back(
            {a + offset, b + offset, bone, thickness, glm::dot((a + b) * 0.5f + offset, cam.toward)});
    };
    for (int i = 0; i < kBoneCount; ++i) {
        const int p = kBoneParents[i];
        if (p < 0) continue;
        const Bone b = static_cast<Bone>(i);
        if (b == Bone::ShoulderL || b == Bone::ShoulderR) continue;  // drawn as the clavicle below
        if (b == Bone::UpperArmL || b == Bone::UpperArmR) {
            // The clavicle starts 35 percent of the way from chest to neck and carries the arm's
            // own index, so it takes the colour of its side.
            add(jointOf(model, boneIndex(Bone::Neck)) * 0.35f +
                    jointOf(model, boneIndex(Bone::Chest)) * 0.65f,
                jointOf(model, i), i, limb * 0.8f);
            continue;
        }
        if (b == Bone::ThighL || b == Bone::ThighR) {
            // Drawn under the thigh's index rather than the parent's, so each half of the pelvis
            // shows its side's colour.
            add(jointOf(model, boneIndex(Bone::Hips)), jointOf(model, i), i, limb);
            continue;
        }
        // The stretch between a parent joint and this one is the parent bone's body, so the
        // parent's index picks the colour.
        add(jointOf(model, p), jointOf(model, i), p == boneIndex(Bone::Hips) ? boneIndex(Bone::Spine) : p,
            b == Bone::Head ? limb * 1.1f : limb);
    }
    // Feet (ankle to toe) and gloves; the head is a disc on the neck's end.
    for (Bone foot : {Bone::FootL, Bone::FootR}) {
        const int f = boneIndex(foot);
        add(jointOf(model, f), pointIn(model, f, skeleton.tip[f]), f, limb * 0.9f);
    }
    std::sort(segs.begin(), segs.end(), [](const Segment& a, const Segment& b) { return a.depth < b.depth; });

    // Depth range for the paling of far segments.
    float dmin = 1e9f, dmax = -1e9f;
    for (const Segment& s : segs) {
        dmin = std::min(dmin, s.depth);
        dmax = std::max(dmax, s.depth);
    }
    // The 0.25 m minimum avoids dividing by zero for a flat figure and keeps small depth
    // differences faint: with a range of 0.05 m the farthest segment is paled by 0.45 * 0.05 /
    // 0.25 = 0.09, not the full 0.45.
    const float span = std::max(0.25f, dmax - dmin);
    auto shade = [&](Rgb c, float depth) { return mix(c, kPale, 0.45f * (dmax - depth) / span); };

    for (const Segment& s : segs) {
        const glm::vec2 a = project(cam, origin, scale, s.a), b = project(cam, origin, scale, s.b);
        raster.line(a.x, a.y, b.x, b.y, s.thickness, shade(sideColor(s.bone), s.depth));
    }
    // Gloves and head last so they read on top of the arms.
    for (Bone hand : {Bone::HandL, Bone::HandR}) {
        const int h = boneIndex(hand);
        // A glove sits 35 percent of the way from the wrist to the hand's tip. If it is nearer
        // than every segment its shade factor is negative, which mix clamps to no paling.
        const glm::vec3 glove = pointIn(model, h, skeleton.tip[h] * 0.35f) + offset;
        const glm::vec2 g = project(cam, origin, scale, glove);
        raster.disc(g.x, g.y, scale * 0.05f, shade(sideColor(h), glm::dot(glove, cam.toward)));
    }
    const int head = boneIndex(Bone::Head);
    const glm::vec3 skull = pointIn(model, head, skeleton.tip[head] * 0.5f) + offset;
    // The offset is in the head's own frame, so the mark turns with the head. At 0.11 m it reaches
    // just past the 0.095 m skull when seen from the side.
    const glm::vec3 nose = pointIn(model, head, skeleton.tip[head] * 0.5f + glm::vec3(0, 0, 0.11f)) + offset;
    const glm::vec2 hc = project(cam, origin, scale, skull), nc = project(cam, origin, scale, nose);
    raster.disc(hc.x, hc.y, scale * 0.095f, Rgb{245, 215, 185});
    raster.circle(hc.x, hc.y, scale * 0.095f, std::max(1.5f, limb * 0.6f), kTorso);
    raster.line(hc.x, hc.y, nc.x, nc.y, std::max(1.5f, limb * 0.6f), kTorso);  // which way it faces
}

}  // namespace rh::anim::sheet
