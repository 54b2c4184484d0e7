#pragma once
// Hand-set poses for previews and the crowd: a fighter's guard and a few
// seated spectator poses. Built from local rotations on the skeleton, with
// the hips placed so the feet rest on the floor (or, seated, the seat).
#include "platform/anim/Skeleton.h"

namespace rh::render {

// Orthodox guard: left foot and glove forward, knees soft, gloves at the chin.
anim::Pose guardPose(const anim::Skeleton& skeleton);

enum class SeatedPose { Resting, LeaningIn, OneArmUp, Cheering, Count };

// Sitting with the seat surface at `seatHeight` above the object origin,
// thighs level, feet on the floor in front of it.
anim::Pose seatedPose(const anim::Skeleton& skeleton, SeatedPose which, float seatHeight = 0.45f);

// Moves the hips up or down so the lowest ankle sits at its bind height.
void standOnFloor(const anim::Skeleton& skeleton, anim::Pose& pose);

}  // namespace rh::render
