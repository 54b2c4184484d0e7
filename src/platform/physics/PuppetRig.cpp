#include "platform/physics/PuppetRig.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace rh::physics {

namespace {

using anim::Bone;
using anim::boneIndex;

glm::mat4 frame(const glm::quat& rotation, const glm::vec3& origin) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[3] = glm::vec4(origin, 1.0f);
    return m;
}

// A capsule from the bone's joint to `tip` (in the bone's frame), caps included.
PuppetBodySpec alongBone(Bone bone, glm::vec3 tip, float radius, float mass) {
    const float length = glm::length(tip);
    return {bone,  radius, std::max(0.01f, length - 2.0f * radius),
            false, mass,   frame(rotationFromY(tip), 0.5f * tip)};
}

PuppetBodySpec acrossBone(Bone bone, glm::vec3 centre, float radius, float width, float mass) {
    return {bone, radius, std::max(0.01f, width - 2.0f * radius),
            true, mass,   frame(glm::quat(1, 0, 0, 0), centre)};
}

glm::quat xOnto(glm::vec3 axis) { return glm::rotation(glm::vec3(1, 0, 0), glm::normalize(axis)); }

// Hinge frame whose Z is the fighter's lateral axis (+X at the bind pose);
// its X runs up and its Y forward.
glm::quat lateralHinge() {
    return glm::quat_cast(glm::mat3(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)));
}

}  // namespace

PuppetRig makePuppetRig(const anim::Skeleton& s) {
    PuppetRig rig;
    const float k = s.height / anim::kReferenceHeight;
    const float mass = k * k * k;
    const auto tip = [&](Bone b) { return s.tip[boneIndex(b)]; };
    computeModelSpace(s, anim::bindPose(s), rig.bindModel);
    const auto joint = [&](Bone b) { return glm::vec3(rig.bindModel[boneIndex(b)][3]); };
    // Width of the shoulder girdle relative to the reference skeleton.
    const float shoulders = glm::length(s.bindOffset[boneIndex(Bone::UpperArmL)]) / (0.16f * k);

    rig.bodies = {
        acrossBone(Bone::Hips, k * glm::vec3(0, -0.02f, 0), 0.12f * k, 0.38f * k, 11.0f * mass),
        acrossBone(Bone::Chest, k * glm::vec3(0, 0.12f, 0), 0.13f * k, 0.42f * k * shoulders, 16.0f * mass),
        alongBone(Bone::Head, tip(Bone::Head), 0.5f * glm::length(tip(Bone::Head)), 5.0f * mass),
        alongBone(Bone::UpperArmL, tip(Bone::UpperArmL), 0.055f * k, 2.5f * mass),
        // Forearms carry the gloved hands.
        alongBone(Bone::ForearmL, tip(Bone::ForearmL) + 0.6f * tip(Bone::HandL), 0.05f * k, 2.0f * mass),
        alongBone(Bone::UpperArmR, tip(Bone::UpperArmR), 0.055f * k, 2.5f * mass),
        alongBone(Bone::ForearmR, tip(Bone::ForearmR) + 0.6f * tip(Bone::HandR), 0.05f * k, 2.0f * mass),
        alongBone(Bone::ThighL, tip(Bone::ThighL), 0.08f * k, 8.5f * mass),
        alongBone(Bone::ShinL, tip(Bone::ShinL), 0.055f * k, 4.5f * mass),
        alongBone(Bone::ThighR, tip(Bone::ThighR), 0.08f * k, 8.5f * mass),
        alongBone(Bone::ShinR, tip(Bone::ShinR), 0.055f * k, 4.5f * mass),
    };
    rig.bodyOfBone.fill(-1);
    for (int i = 0; i < static_cast<int>(rig.bodies.size()); ++i)
        rig.bodyOfBone[boneIndex(rig.bodies[i].bone)] = i;
    const auto body = [&](Bone b) { return rig.bodyOfBone[boneIndex(b)]; };

    const glm::vec3 up(0, 1, 0), down(0, -1, 0);
    const auto cone = [&](Bone parent, Bone child, glm::vec3 pivot, glm::vec3 centre, glm::vec3 along,
                          float swing1, float swing2, float twist) {
        PuppetJointSpec j{body(parent), body(child), JointKind::Cone, pivot, xOnto(centre), xOnto(along)};
        j.swing1 = swing1;
        j.swing2 = swing2;
        j.twist = twist;
        rig.joints.push_back(j);
    };
    const auto hinge = [&](Bone parent, Bone child, float low, float high) {
        PuppetJointSpec j{body(parent), body(child),    JointKind::Hinge,
                          joint(child), lateralHinge(), lateralHinge()};
        j.low = low;
        j.high = high;
        rig.joints.push_back(j);
    };

    // Lower back and neck bend about half a right angle any way.
    cone(Bone::Hips, Bone::Chest, joint(Bone::Spine), up, up, 0.55f, 0.55f, 0.5f);
    cone(Bone::Chest, Bone::Head, joint(Bone::Neck), up, up, 0.7f, 0.7f, 1.1f);
    for (float x : {1.0f, -1.0f}) {
        const bool left = x > 0;
        // The shoulder's cone points out, down and forward so the arm can
        // hang, raise forward and sideways, but not swing far behind.
        cone(Bone::Chest, left ? Bone::UpperArmL : Bone::UpperArmR,
             joint(left ? Bone::UpperArmL : Bone::UpperArmR), {0.55f * x, -0.6f, 0.45f}, down, 1.5f, 1.5f,
             1.2f);
        // Elbows flex forward only (Bullet reads that as a positive angle).
        hinge(left ? Bone::UpperArmL : Bone::UpperArmR, left ? Bone::ForearmL : Bone::ForearmR, -0.05f, 2.6f);
        // The hip's cone leans forward: legs lift far to the front, little
        // to the back, and barely cross.
        cone(Bone::Hips, left ? Bone::ThighL : Bone::ThighR, joint(left ? Bone::ThighL : Bone::ThighR),
             {0.25f * x, -0.75f, 0.6f}, down, 1.35f, 1.35f, 0.6f);
        // Knees flex backward only.
        hinge(left ? Bone::ThighL : Bone::ThighR, left ? Bone::ShinL : Bone::ShinR, -2.6f, 0.05f);
    }
    return rig;
}

}  // namespace rh::physics
