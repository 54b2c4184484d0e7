#pragma once
// The arena in metres (world units), as laid down in docs/arena.md: the one
// set of sizes that the ring's meshes, its colliders and the crowd's seats
// are all built from. The mat's top is y = 0; the square inside the ropes is
// ±kRingHalf on x and z.
#include <array>

namespace rh::arena {

inline constexpr float kRingHalf = 3.0f;    // mat inside the ropes
inline constexpr float kPostOffset = 3.1f;  // posts at (±, ±)
inline constexpr float kPostRadius = 0.12f;
inline constexpr float kPostBottom = -0.1f;
inline constexpr float kPostTop = 1.45f;
inline constexpr float kRopeOffset = 3.05f;  // ropes lie at x, z = ±kRopeOffset
inline constexpr float kRopeRadius = 0.03f;
inline constexpr std::array<float, 3> kRopeHeights = {0.45f, 0.85f, 1.25f};
inline constexpr float kApronHalf = 3.6f;
inline constexpr float kFloorY = -1.0f;
inline constexpr float kFloorHalf = 14.0f;
inline constexpr float kStandsStart = 6.5f;

// The invisible fence that keeps ragdolls in (they would slide under the
// bottom rope otherwise) reaches well above anything a fighter can be thrown.
inline constexpr float kFenceTop = 8.0f;
inline constexpr float kFenceThickness = 1.0f;

// The stands: tiers stepping up and back from kStandsStart.
inline constexpr int kTierCount = 7;
inline constexpr float kTierDepth = 0.95f;
inline constexpr float kTierRise = 0.42f;
inline constexpr float kSeatHeight = 0.45f;   // bench top above its tier
inline constexpr float kSeatSetBack = 0.62f;  // bench centre behind the tier's front edge
inline constexpr float kSeatSpacing = 0.62f;

// Player's and opponent's starting spots (they face each other along z).
inline constexpr float kFighterStartZ = 0.8f;

}  // namespace rh::arena
