#include "content/MannequinPoses.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace rh::render {

using anim::Bone;

namespace {

// Rotations in a bone's own frame. Pitch about +X tips a hanging limb
// forward for negative angles; roll about +Z swings it towards +X.
glm::quat rot(float pitchDeg, float yawDeg = 0.0f, float rollDeg = 0.0f) {
    return glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(rollDeg), glm::vec3(0, 0, 1));
}

glm::quat& at(anim::Pose& p, Bone b) { return p.local[std::size_t(anim::boneIndex(b))]; }

float lowestAnkle(const anim::Skeleton& s, const anim::Pose& pose) {
    std::array<glm::mat4, anim::kBoneCount> model;
    anim::computeModelSpace(s, pose, model);
    return std::min(model[std::size_t(anim::boneIndex(Bone::FootL))][3].y,
                    model[std::size_t(anim::boneIndex(Bone::FootR))][3].y);
}

}  // namespace

void standOnFloor(const anim::Skeleton& skeleton, anim::Pose& pose) {
    const anim::Pose bind = anim::bindPose(skeleton);
    pose.hips.y += lowestAnkle(skeleton, bind) - lowestAnkle(skeleton, pose);
}

anim::Pose guardPose(const anim::Skeleton& skeleton) {
    anim::Pose p = anim::bindPose(skeleton);
    // Bladed a little, leaning into the opponent, chin tucked.
    at(p, Bone::Hips) = rot(0, 12);
    at(p, Bone::Spine) = rot(8, 4);
    at(p, Bone::Chest) = rot(4, 4);
    at(p, Bone::Neck) = rot(-6, -10);
    at(p, Bone::Head) = rot(-4, -8);
    // Lead (left) arm reaches further forward than the rear arm; both
    // forearms fold up so the gloves sit beside the chin.
    at(p, Bone::UpperArmL) = rot(-58, 0, 14);
    at(p, Bone::ForearmL) = rot(-95, 0, -30);
    at(p, Bone::HandL) = rot(-15);
    at(p, Bone::UpperArmR) = rot(-40, 0, -16);
    at(p, Bone::ForearmR) = rot(-128, 0, 26);
    at(p, Bone::HandR) = rot(-20);
    // Lead leg forward, rear leg back, knees bent.
    at(p, Bone::ThighL) = rot(-24, -10, 5);
    at(p, Bone::ShinL) = rot(26);
    at(p, Bone::FootL) = rot(-2, 10);
    at(p, Bone::ThighR) = rot(10, 15, -6);
    at(p, Bone::ShinR) = rot(24);
    at(p, Bone::FootR) = rot(-34, 20);
    standOnFloor(skeleton, p);
    return p;
}

anim::Pose seatedPose(const anim::Skeleton& skeleton, SeatedPose which, float seatHeight) {
    anim::Pose p = anim::bindPose(skeleton);
    const float k = skeleton.height / anim::kReferenceHeight;
    // Thighs level, shins straight down, feet flat.
    at(p, Bone::ThighL) = rot(-88, 0, 3);
    at(p, Bone::ThighR) = rot(-88, 0, -3);
    at(p, Bone::ShinL) = rot(84);
    at(p, Bone::ShinR) = rot(84);
    at(p, Bone::FootL) = rot(4);
    at(p, Bone::FootR) = rot(4);
    // Hands resting on the thighs.
    at(p, Bone::UpperArmL) = rot(-25, 0, 6);
    at(p, Bone::UpperArmR) = rot(-25, 0, -6);
    at(p, Bone::ForearmL) = rot(-55);
    at(p, Bone::ForearmR) = rot(-55);
    switch (which) {
        case SeatedPose::Resting:
            at(p, Bone::Spine) = rot(-4);
            break;
        case SeatedPose::LeaningIn:
            at(p, Bone::Spine) = rot(14);
            at(p, Bone::Chest) = rot(6);
            at(p, Bone::Neck) = rot(-12);
            at(p, Bone::UpperArmL) = rot(-42, 0, 8);
            at(p, Bone::UpperArmR) = rot(-42, 0, -8);
            at(p, Bone::ForearmL) = rot(-40, 0, -10);
            at(p, Bone::ForearmR) = rot(-40, 0, 10);
            break;
        case SeatedPose::OneArmUp:
            at(p, Bone::UpperArmR) = rot(-150, 0, -20);
            at(p, Bone::ForearmR) = rot(-25);
            at(p, Bone::Head) = rot(-8, 10);
            break;
        case SeatedPose::Cheering:
        case SeatedPose::Count:
            at(p, Bone::Spine) = rot(-6);
            at(p, Bone::UpperArmL) = rot(-160, 0, 25);
            at(p, Bone::UpperArmR) = rot(-160, 0, -25);
            at(p, Bone::ForearmL) = rot(-20);
            at(p, Bone::ForearmR) = rot(-20);
            at(p, Bone::Head) = rot(-14);
            break;
    }
    // The seat carries the pelvis: put the hip joints just above it.
    p.hips = glm::vec3(0.0f, seatHeight + 0.09f * k, -0.05f * k);
    return p;
}

}  // namespace rh::render
