/*
 * Passes the main camera's position and rotation to the audio device at each animate call; without
 * a camera the device gets no new placement.
 */
#include "platform/components/ListenerSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/components/Camera.h"

namespace rh {

void ListenerSystem::animate(float) {
    auto* device = engine_.service<audio::AudioDevice>();
    if (!device) return;
    if (Camera* cam = Camera::main(engine_))
        device->setListener(cam->transform().position(), cam->transform().rotation());
}

}  // namespace rh
