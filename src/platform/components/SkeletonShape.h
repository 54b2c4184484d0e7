#pragma once
// How an animated figure is built: the proportions its skeleton is made
// with. A body component of the game provides it on the animator's object;
// without one the animator uses the standard build.
#include "platform/anim/Skeleton.h"
#include "platform/core/Component.h"

namespace rh {

class SkeletonShape : public Component {
public:
    virtual anim::BodyProportions proportions() const = 0;
};

}  // namespace rh
