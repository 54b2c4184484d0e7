#pragma once
// Pauses the whole app as a phone's system does when something covers it (a
// full-screen ad): the engine runs no game time (Engine::setAppPaused) and
// the game's sounds hold. Lifting it gives the sound back the pause it had,
// so a player's mute outlasts the ad.
namespace rh {
class Engine;
}

namespace rh::audio {

void setAppPaused(Engine& engine, bool paused);

}  // namespace rh::audio
