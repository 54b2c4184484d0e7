#pragma once
// The boxing ring in world units (metres); see docs/arena.md.
#include <array>

namespace rh::physics::ring {

inline constexpr float kInsideHalf = 3.0f;    // mat inside the ropes: -3..3 on x and z
inline constexpr float kRopeLine = 3.05f;     // ropes lie at x, z = ±3.05
inline constexpr float kRopeRadius = 0.03f;
inline constexpr std::array<float, 3> kRopeHeights = {0.45f, 0.85f, 1.25f};
inline constexpr float kPostCentre = 3.1f;    // posts at (±3.1, ±3.1)
inline constexpr float kPostRadius = 0.12f;
inline constexpr float kPostBottom = -0.1f;
inline constexpr float kPostTop = 1.45f;
inline constexpr float kApronHalf = 3.6f;
inline constexpr float kFloorY = -1.0f;
inline constexpr float kFloorHalf = 14.0f;
// The invisible fence that keeps ragdolls in (they would slide under the
// bottom rope otherwise) reaches well above anything a fighter can be thrown.
inline constexpr float kFenceTop = 8.0f;
inline constexpr float kFenceThickness = 1.0f;

}  // namespace rh::physics::ring
