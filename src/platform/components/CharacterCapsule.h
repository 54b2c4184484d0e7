#pragma once
// The capsule that carries a character through the physics world. A ragdoll
// puppet on the same object shares its collision slot, and the physics system
// turns the capsule's collision off while the puppet lies limp.
#include "platform/core/Component.h"

namespace rh {

class CharacterCapsule : public Component {
public:
    // The collision slot (0-3) the body holds, or -1 when it has none.
    virtual int slot() const = 0;
    virtual void setCollisionEnabled(bool on) = 0;
};

}  // namespace rh
