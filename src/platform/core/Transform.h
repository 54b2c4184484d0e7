#pragma once
// Local and world placement of a scene object. World values are derived from
// the parent chain on demand; hierarchies in this game are shallow.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
        setPosition(p);
        setRotation(r);
    }
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;

private:
    GameObject& owner_;
};

}  // namespace rh
