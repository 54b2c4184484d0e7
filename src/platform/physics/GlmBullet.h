#pragma once
// Conversions between the engine's GLM maths and Bullet's types. Transforms
// are rigid (rotation and translation); scale is not carried over.
#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh::physics {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The rotation is taken from the normalised columns so a slightly scaled
// object matrix still gives a proper rotation.
inline btTransform toBt(const glm::mat4& m) {
    const glm::mat3 r(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                      glm::normalize(glm::vec3(m[2])));
    return btTransform(toBt(glm::normalize(glm::quat_cast(r))), toBt(glm::vec3(m[3])));
}

inline glm::mat4 toGlm(const btTransform& t) {
    glm::mat4 m = glm::mat4_cast(toGlm(t.getRotation()));
    m[3] = glm::vec4(toGlm(t.getOrigin()), 1.0f);
    return m;
}

}  // namespace rh::physics
