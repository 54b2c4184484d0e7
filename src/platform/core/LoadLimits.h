#pragma once
// Bounds on what a data file may ask of a load. Every shipped file stays far
// inside them; a file beyond one is refused with a message saying which.
#include <cstddef>

namespace rh::limits {

// A JSON data file: scenes, prefabs, clips, controllers, timelines, settings.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
// A font file (the largest common families are some 20 MB).
inline constexpr std::size_t kMaxFontBytes = 32u << 20;
// A sound file (some six minutes of 16-bit stereo at 44.1 kHz).
inline constexpr std::size_t kMaxSoundBytes = 64u << 20;
// An input script or a recording (--input-script, --record): a line is one
// event, and a session of some hours at 60 frames a second fits.
inline constexpr std::size_t kMaxInputScriptBytes = 8u << 20;
inline constexpr std::size_t kMaxInputScriptLines = 200000;
inline constexpr std::size_t kMaxInputScriptLineBytes = 1024;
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
