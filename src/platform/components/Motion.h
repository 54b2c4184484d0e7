#pragma once
// Moving a fighter: whatever moves it (root motion, scripted steps, network
// replication) goes through its body in the ring when it has one, so that
// ropes, posts and the other fighter stop it.
#include <glm/glm.hpp>

namespace rh {

class GameObject;

// Moves the object by a world displacement, resolved by its RootMotionReceiver
// (the fighter's ring body) when it has an active one.
void moveObject(GameObject& object, const glm::vec3& worldDelta);

}  // namespace rh
