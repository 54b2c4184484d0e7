#pragma once
// Internal to the mannequin builders: one recipe describes which clothes
// cover which part and how finely to tessellate; the part builders add the
// solids of the torso, arms, legs and head.
#include <array>

#include "content/FighterLook.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/MeshBuilder.h"

namespace rh::render::mannequin {

struct Recipe {
    glm::vec3 skin{0.5f};
    glm::vec3 chest{0.5f}, abdomen{0.5f}, upperArm{0.5f}, forearm{0.5f};  // skin or shirt
    glm::vec3 pelvis{0.2f}, thigh{0.5f}, shin{0.5f};                      // skin, shorts or trousers
    glm::vec3 shoes{0.03f}, sole{0.02f}, trim{0.8f}, hair{0.03f}, gloves{0.5f};
    HairStyle hairStyle = HairStyle::Short;
    bool gloved = false;      // boxing gloves, else bare hands
    bool shortsLegs = false;  // loose shorts legs over the thighs, trim at hems
    bool waistband = false;
    bool boots = false;       // boxing boots with a trim top, else low shoes
    bool faceDetail = false;  // nose, ears, eyes, brows
    bool muscles = true;      // pectorals, upper back, deltoids, calves
    int slices = 16;          // around each solid
    int rings = 10;           // along each solid
    float limbThickness = 1.0f;
    float headSize = 1.0f;
    float shoulderWidth = 1.0f;
};

// Bind-pose joint positions in model space.
struct Joints {
    std::array<glm::vec3, anim::kBoneCount> at{};
    std::array<glm::vec3, anim::kBoneCount> tip{};  // end of each bone's segment
    float k = 1.0f;                                 // height / reference height
    glm::vec3 operator[](anim::Bone b) const { return at[std::size_t(anim::boneIndex(b))]; }
    glm::vec3 end(anim::Bone b) const { return tip[std::size_t(anim::boneIndex(b))]; }
};

Joints bindJoints(const anim::Skeleton& skeleton);

inline int bone(anim::Bone b) { return anim::boneIndex(b); }

void addTorso(MeshBuilder& mb, const Joints& j, const Recipe& r);
// The chest solid; with muscles its front carries the pectorals.
void addRibCage(MeshBuilder& mb, const Joints& j, const Recipe& r);
void addArm(MeshBuilder& mb, const Joints& j, const Recipe& r, bool left);
void addLeg(MeshBuilder& mb, const Joints& j, const Recipe& r, bool left);
void addHead(MeshBuilder& mb, const Joints& j, const Recipe& r);

}  // namespace rh::render::mannequin
