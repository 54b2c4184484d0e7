#pragma once
// The padded fist and the skull of a fighter's mannequin as spheres, where
// the mannequin builder puts them: for blows that must meet a face without
// sinking into it.
#include <glm/glm.hpp>

#include "content/HumanBody.h"
#include "platform/anim/Skeleton.h"

namespace rh::shapes {

struct Sphere {
    glm::vec3 centre;
    float radius;
};

// Offsets in the hand's and the head's own frames (aligned with the object
// in the bind pose), for a figure of the reference height.
inline constexpr glm::vec3 kFistBelowHand{0.0f, -0.11f, 0.008f};
inline constexpr float kFistRadius = 0.058f;
inline constexpr glm::vec3 kSkullAboveHead{0.0f, 0.097f, -0.005f};
// The skull's narrowest half-width: whatever comes nearer its centre is in it.
inline constexpr float kSkullRadius = 0.084f;

inline float buildScale(const HumanBody& b) { return b.height / anim::kReferenceHeight; }

// jointToWorld: the joint's matrix in world space (object × joint).
inline Sphere fist(const HumanBody& b, const glm::mat4& handToWorld) {
    const float k = buildScale(b);
    return {glm::vec3(handToWorld * glm::vec4(k * kFistBelowHand, 1.0f)), k * kFistRadius};
}

inline Sphere skull(const HumanBody& b, const glm::mat4& headToWorld) {
    const float s = buildScale(b) * b.headSize;
    return {glm::vec3(headToWorld * glm::vec4(s * kSkullAboveHead, 1.0f)), s * kSkullRadius};
}

}  // namespace rh::shapes
