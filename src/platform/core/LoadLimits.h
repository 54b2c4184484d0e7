#pragma once
// Bounds on what a data file may ask of a load. Every shipped file stays far
// inside them; a file beyond one is refused with a message saying which.
#include <cstddef>

namespace rh::limits {

inline constexpr std::size_t kMaxFileBytes = 16u << 20;
// Nesting of JSON arrays and objects within one file.
inline constexpr int kMaxJsonDepth = 64;
// Any one string (or key) in a data file.
inline constexpr std::size_t kMaxStringBytes = 64u << 10;
// Any one array in a data file.
inline constexpr std::size_t kMaxArrayLength = 100000;
// Ids, names, tags and prefab paths.
inline constexpr std::size_t kMaxNameBytes = 256;
// Objects one scene or one instantiated batch may expand to, prefabs included.
inline constexpr std::size_t kMaxSceneObjects = 50000;
// Depth of a parent chain built by a load (a root has depth 1).
inline constexpr int kMaxHierarchyDepth = 128;
// Prefab instances inside prefab instances.
inline constexpr int kMaxPrefabNesting = 8;
// Bytes of a bad value quoted in an error.
inline constexpr std::size_t kQuotedPrefixBytes = 40;

}  // namespace rh::limits
