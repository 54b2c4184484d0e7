/*
 * Derives world placement by walking the parent chain on every query, and sets it by undoing the
 * parent's world placement.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace rh {

glm::mat4 Transform::localMatrix() const {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (1,0,0), the local point (1,0,0) lands at (3,0,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    if (!owner_.parent()) return localPosition;
    return glm::vec3(owner_.parent()->transform().localToWorld() * glm::vec4(localPosition, 1.0f));
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation;
    // Ancestors multiply on the left, so the outermost rotation applies last; scale plays no part.
    for (GameObject* p = owner_.parent(); p; p = p->parent()) q = p->transform().localRotation * q;
    return q;
}

void Transform::setPosition(const glm::vec3& world) {
    if (!owner_.parent()) {
        localPosition = world;
        return;
    }
    // Needs an invertible parent matrix, so no ancestor may have a zero scale on an axis.
    glm::mat4 inv = glm::inverse(owner_.parent()->transform().localToWorld());
    localPosition = glm::vec3(inv * glm::vec4(world, 1.0f));
}

void Transform::setRotation(const glm::quat& world) {
    if (!owner_.parent()) {
        localRotation = world;
        return;
    }
    localRotation = glm::normalize(glm::inverse(owner_.parent()->transform().rotation()) * world);
}

}  // namespace rh
