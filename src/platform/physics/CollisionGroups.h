#pragma once
// Collision filter bits. Every fighter has a slot (0..kMaxFighters-1) with
// its own capsule and ragdoll bits, so a fighter's ragdoll never touches its
// own capsule while both still meet the other fighter.
#include <cstdint>

namespace rh::physics {

inline constexpr int kMaxFighters = 4;

namespace group {
inline constexpr int Ground = 1 << 0;   // mat, apron, arena floor
inline constexpr int Barrier = 1 << 1;  // ropes and corner posts
inline constexpr int Fence = 1 << 2;    // invisible walls along the ropes, up high
inline constexpr int kCharacterShift = 4;
inline constexpr int kRagdollShift = 8;
inline constexpr int AllCharacters = ((1 << kMaxFighters) - 1) << kCharacterShift;
inline constexpr int AllRagdolls = ((1 << kMaxFighters) - 1) << kRagdollShift;
inline constexpr int Static = Ground | Barrier | Fence;

constexpr int character(int slot) { return 1 << (kCharacterShift + slot); }
constexpr int ragdoll(int slot) { return 1 << (kRagdollShift + slot); }
}  // namespace group

// What each kind of object collides with (Bullet requires both sides to agree).
namespace mask {
constexpr int forStatic(int g) {
    return g == group::Ground ? group::AllRagdolls : group::AllCharacters | group::AllRagdolls;
}
// Capsules stand on the mat without touching it: only walls and the other fighters stop them.
constexpr int character(int slot) {
    return group::Barrier | group::Fence | (group::AllCharacters & ~group::character(slot)) |
           (group::AllRagdolls & ~group::ragdoll(slot));
}
// What a capsule's sweep is blocked by (another fighter's ragdoll is pushed, not walked around).
constexpr int characterSweep(int slot) {
    return group::Barrier | group::Fence | (group::AllCharacters & ~group::character(slot));
}
// A limp ragdoll is also pushed by the other fighter's capsule; while the
// fighter is on its feet its limbs meet only the other fighter's limbs (the
// capsule is a movement proxy, far wider than the body it stands for).
constexpr int ragdoll(int slot, bool limp) {
    return group::Static | (limp ? group::AllCharacters & ~group::character(slot) : 0) |
           (group::AllRagdolls & ~group::ragdoll(slot));
}
}  // namespace mask

}  // namespace rh::physics
