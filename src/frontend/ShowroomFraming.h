#pragma once
// Frames the fighter standing in the menu's showroom on every screen shape.
// Each menu panel that shows the fighter marks out a stage: the part of the
// screen its own controls leave free. This component sits on the camera's
// rig (the camera is its child, so the intro's flight keeps its own local
// path): it steps the rig sideways and up, and sets the camera's lens, until
// the space the fighter takes up fills the active panel's stage, seen from
// the camera's menu view. The camera keeps its distance, inside the ring
// (further back, the ring's near side would come between). A wide screen
// keeps the fighter beside the info card, a narrow one widens the lens so
// the fighter is not cut off, and the fighter stays clear of the cards and
// buttons on every shape.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {
class Camera;
}

namespace rh::frontend {

class ShowroomFraming : public Component {
    RH_COMPONENT(ShowroomFraming)
public:
    static void describe(TypeBuilder<ShowroomFraming>& t);

    Ref<Camera> camera;             // the menu camera, a child of this object
    std::vector<ObjectRef> stages;  // UI rectangles; the first one active is framed
    glm::vec3 spot{0.0f};           // world point on the floor where the fighters stand
    float height = 2.0f;            // metres the fighter takes up, head and raised gloves included
    float width = 1.2f;             // metres across, a glove held out included
    float follow = 0.2f;            // fraction of the way to the framing moved each frame

    void awake() override;
    void start() override;
    void update() override;

    // Where the rig stands and the camera's vertical field of view that fill
    // this stage (pixels, y up) on a screen of this size; false when there
    // is nothing to frame with.
    bool framedView(glm::vec2 stageMin, glm::vec2 stageMax, glm::vec2 screen, glm::vec3& position,
                    float& fov) const;

private:
    bool activeStage(glm::vec2& min, glm::vec2& max) const;
    void step(float fraction);

    glm::vec3 rigHome_{0.0f};
    glm::vec3 viewPosition_{0.0f};  // the camera's menu view, as the scene places it
    glm::quat viewRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace rh::frontend
