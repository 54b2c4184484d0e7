#pragma once
// Reads clip files (assets/animation/clips/<name>.json). Errors name the file
// and the field; nothing malformed gets through or crashes.
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/anim/Clip.h"
#include "platform/anim/LoadResult.h"

namespace rh::anim {

// Euler angles in degrees applied X, then Y, then Z in the bone's frame.
glm::quat eulerDegreesToQuat(const glm::vec3& degrees);

LoadResult<Clip> loadClip(const std::string& filePath);
// sourceName labels error messages and names the clip when it has no "name".
LoadResult<Clip> parseClip(const std::string& jsonText, const std::string& sourceName);

}  // namespace rh::anim
