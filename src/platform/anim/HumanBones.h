#pragma once
// The humanoid bone set shared by the skeleton, the clips, the renderer's
// skinning and the ragdoll. A fighter faces +Z with +Y up; its own left side
// is +X and its right side -X (suffix _l is the fighter's own left). Every
// bone's local frame is aligned with its parent's in the bind pose, so local
// rotations of identity everywhere give the bind pose: standing upright, arms
// hanging at the sides. Units are metres (world units).
#include <array>
#include <cstdint>
#include <string_view>

namespace rh::anim {

enum class Bone : std::uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    ShoulderL,
    UpperArmL,
    ForearmL,
    HandL,
    ShoulderR,
    UpperArmR,
    ForearmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ThighR,
    ShinR,
    FootR,
    Count
};

inline constexpr int kBoneCount = static_cast<int>(Bone::Count);

// Names used in clip files.
inline constexpr std::array<std::string_view, kBoneCount> kBoneNames = {
    "hips",      "spine",  "chest",      "neck",       "head",      "shoulder_l", "upperarm_l",
    "forearm_l", "hand_l", "shoulder_r", "upperarm_r", "forearm_r", "hand_r",     "thigh_l",
    "shin_l",    "foot_l", "thigh_r",    "shin_r",     "foot_r",
};

// Parent of each bone; -1 for the root (hips).
inline constexpr std::array<int, kBoneCount> kBoneParents = {
    -1, 0, 1, 2, 3, 2, 5, 6, 7, 2, 9, 10, 11, 0, 13, 14, 0, 16, 17,
};

inline constexpr int boneIndex(Bone b) { return static_cast<int>(b); }

// -1 when the name is not a bone.
inline int boneIndexByName(std::string_view name) {
    for (int i = 0; i < kBoneCount; ++i)
        if (kBoneNames[i] == name) return i;
    return -1;
}

}  // namespace rh::anim
