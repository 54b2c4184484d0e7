#pragma once
// A blow meets the opponent's face and stops there: during the animator's
// IK pass, a glove whose animated path would sink into the opponent's skull
// is held at its surface (the elbow bends a little more). Untouched
// otherwise, so the fist bump's hand goals and every clip play as authored.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/TypeInfo.h"

namespace rh {

class GloveStop : public Component {
    RH_COMPONENT(GloveStop)
public:
    static void describe(TypeBuilder<GloveStop>& t);

    // Air kept between the glove's centre and the skull, for the opponent's
    // head moving on after this fighter's pose was solved.
    float Margin = 0.05f;

    void onAnimatorIK() override;
    // While the fighter's standing ragdoll draws it, the same hold on the
    // pose as drawn.
    void onDrawnPose() override;

private:
    void hold(bool predict);

    std::array<bool, 2> holding_{};  // the goals this component set last pass
    // The opponent's skull on the last pass: its motion since then predicts
    // where it is when the frame is drawn.
    glm::vec3 lastSkull_{0.0f};
    ObjectRef lastTarget_;
};

}  // namespace rh
