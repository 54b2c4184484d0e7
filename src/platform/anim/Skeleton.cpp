#include "platform/anim/Skeleton.h"

namespace rh::anim {

namespace {

void setBone(Skeleton& s, Bone b, glm::vec3 offset, glm::vec3 tip) {
    s.bindOffset[boneIndex(b)] = offset;
    s.tip[boneIndex(b)] = tip;
}

}  // namespace

Skeleton makeHumanSkeleton(const BodyProportions& body) {
    Skeleton s{};
    s.height = body.height;
    // Measurements for a 1.80 m adult; everything scales with height, the
    // shoulder girdle also with shoulderWidth and the skull with headSize.
    const float k = body.height / kReferenceHeight;
    const float sw = body.shoulderWidth;
    const float hs = body.headSize;

    // Torso: hips joint 0.95 m, spine 1.05, chest 1.23, neck 1.50, head 1.60.
    setBone(s, Bone::Hips, k * glm::vec3(0, 0.95f, 0), k * glm::vec3(0, 0.10f, 0));
    setBone(s, Bone::Spine, k * glm::vec3(0, 0.10f, 0), k * glm::vec3(0, 0.18f, 0));
    setBone(s, Bone::Chest, k * glm::vec3(0, 0.18f, 0), k * glm::vec3(0, 0.27f, 0));
    setBone(s, Bone::Neck, k * glm::vec3(0, 0.27f, 0), k * glm::vec3(0, 0.10f, 0));
    setBone(s, Bone::Head, k * glm::vec3(0, 0.10f, 0), k * hs * glm::vec3(0, 0.20f, 0.02f));

    // Arms: shoulder joints at 1.45 m, 0.19 m either side; upper arm 0.33,
    // forearm 0.27, hand 0.18 (wrist at 0.85 m, fingertips at 0.67 m).
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 1.0f : -1.0f;  // the fighter's left is +X
        const Bone shoulder = side == 0 ? Bone::ShoulderL : Bone::ShoulderR;
        const Bone upper = side == 0 ? Bone::UpperArmL : Bone::UpperArmR;
        const Bone fore = side == 0 ? Bone::ForearmL : Bone::ForearmR;
        const Bone hand = side == 0 ? Bone::HandL : Bone::HandR;
        const glm::vec3 clavicle = k * glm::vec3(x * 0.16f * sw, 0.01f, 0);
        setBone(s, shoulder, k * glm::vec3(x * 0.03f * sw, 0.21f, 0), clavicle);
        setBone(s, upper, clavicle, k * glm::vec3(0, -0.33f, 0));
        setBone(s, fore, k * glm::vec3(0, -0.33f, 0), k * glm::vec3(0, -0.27f, 0));
        setBone(s, hand, k * glm::vec3(0, -0.27f, 0), k * glm::vec3(0, -0.18f, 0));
    }

    // Legs: hip joints at 0.90 m, 0.10 m either side; thigh 0.42, shin 0.40,
    // ankle 0.08 m above the floor, toes 0.17 m ahead of it.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 1.0f : -1.0f;
        const Bone thigh = side == 0 ? Bone::ThighL : Bone::ThighR;
        const Bone shin = side == 0 ? Bone::ShinL : Bone::ShinR;
        const Bone foot = side == 0 ? Bone::FootL : Bone::FootR;
        setBone(s, thigh, k * glm::vec3(x * 0.10f, -0.05f, 0), k * glm::vec3(0, -0.42f, 0));
        setBone(s, shin, k * glm::vec3(0, -0.42f, 0), k * glm::vec3(0, -0.40f, 0));
        setBone(s, foot, k * glm::vec3(0, -0.40f, 0), k * glm::vec3(0, -0.08f, 0.17f));
    }

    // Bind rotations are identity, so bind matrices are pure translations.
    std::array<glm::vec3, kBoneCount> joint{};
    for (int i = 0; i < kBoneCount; ++i) {
        const int p = kBoneParents[i];
        joint[i] = (p < 0 ? glm::vec3(0) : joint[p]) + s.bindOffset[i];
        s.inverseBind[i] = glm::mat4(1.0f);
        s.inverseBind[i][3] = glm::vec4(-joint[i], 1.0f);
    }
    return s;
}

Pose bindPose(const Skeleton& skeleton) {
    Pose p;
    p.local.fill(glm::quat(1, 0, 0, 0));
    p.hips = skeleton.bindOffset[boneIndex(Bone::Hips)];
    return p;
}

namespace {

// r = a * b for rigid transforms (bottom row 0 0 0 1, as every bone's is),
// b given as its rotation and translation: the terms that row contributes
// are known, so a quarter of the work is left out and the result is the
// full product's.
inline void rigidProduct(const glm::mat4& a, const glm::mat3& rotation, const glm::vec3& translation,
                         glm::mat4& r) {
    for (int c = 0; c < 3; ++c) r[c] = a[0] * rotation[c].x + a[1] * rotation[c].y + a[2] * rotation[c].z;
    r[3] = a[0] * translation.x + a[1] * translation.y + a[2] * translation.z + a[3];
}

}  // namespace

void computeModelSpace(const Skeleton& skeleton, const Pose& pose, std::array<glm::mat4, kBoneCount>& out) {
    // Parents precede children in the bone order, so one pass suffices.
    for (int i = 0; i < kBoneCount; ++i) {
        const glm::mat3 rotation = glm::mat3_cast(pose.local[i]);
        const int p = kBoneParents[i];
        if (p < 0) {
            for (int c = 0; c < 3; ++c) out[i][c] = glm::vec4(rotation[c], 0.0f);
            out[i][3] = glm::vec4(pose.hips, 1.0f);
        } else {
            rigidProduct(out[p], rotation, skeleton.bindOffset[i], out[i]);
        }
    }
}

void computeSkinning(const Skeleton& skeleton, const std::array<glm::mat4, kBoneCount>& model,
                     std::array<glm::mat4, kBoneCount>& out) {
    // The bind pose turns no bone (see makeHumanSkeleton): each inverse bind
    // is a translation, which moves only the translation column.
    for (int i = 0; i < kBoneCount; ++i) {
        const glm::mat4& m = model[i];
        const glm::vec4& t = skeleton.inverseBind[i][3];
        for (int c = 0; c < 3; ++c) out[i][c] = m[c];
        out[i][3] = m[0] * t.x + m[1] * t.y + m[2] * t.z + m[3];
    }
}

}  // namespace rh::anim
