#pragma once
// The arena's television lighting: a key light from the rig straight over
// the ring (shadows, reaching little beyond the apron), four spots from the
// rig's lamps, a dim blue-grey ambient and a near-black backdrop, so the
// ring reads bright and the crowd dark.
#include "platform/render/FrameView.h"

namespace rh::render {

void applyArenaLighting(FrameView& view);

// A broadcast camera: ringside, raised, looking across the ring so the two
// fighters (on the z axis) stand left and right in the picture.
CameraView broadcastCamera();

}  // namespace rh::render
