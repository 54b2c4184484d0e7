#pragma once
// How a fighter's active ragdoll behaves; the game retunes these every frame.
namespace rh::physics {

enum class PuppetState { Alive, Dead };

// What an alive puppet does when nothing disturbs it: follow the animation
// exactly (Kinematic) or chase it with simulated bodies that collisions can
// deflect (Active).
enum class NormalMode { Kinematic, Active };

struct PuppetBehaviourSettings {
    NormalMode normalMode = NormalMode::Kinematic;
    // A kinematic puppet turns active when it touches the other fighter;
    // with this set, also when it touches the ring (mat, ropes, posts).
    bool activateOnStaticCollisions = false;
    // An active puppet whose body lags further than this (metres) behind the
    // animation loses its balance and goes limp for a while.
    float knockOutDistance = 5.0f;
};

// What the bodies are doing right now.
enum class PuppetMode {
    Kinematic,  // placed on the animated pose every step
    Active,     // simulated, driven towards the animated pose
    Limp,       // simulated, no drive: dead, or knocked off balance
};

}  // namespace rh::physics
