#pragma once
// A scripted player at the keyboard, for balance runs: it presses the same
// buttons a person would, at irregular moments, through the game's own
// input, so the fighter obeys every rule a human-driven one does.
//
// - Human: presses 0.3-0.75 s apart (about a third of them kicks) while in
//   reach, walks in when out of reach, raises the guard when the opponent
//   attacks (most of the time, after a short reaction).
// - Masher: presses every 0.1-0.2 s, never blocks, never rests.
// - Counter: blocks nearly every attack and answers the end of each one
//   with a blow of its own; otherwise presses 0.5-0.9 s apart.
// - Beginner: presses punch or kick 0.3-0.8 s apart wherever the opponent
//   is; never guards, never walks.
// - Turtle: holds Block from the first frame to the last; nothing else.
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh {
class FKManage;
class User_Stats;
class Animator;
}  // namespace rh

namespace rh::app {

enum class PlayerStyle { Human, Masher, Counter, Beginner, Turtle };

// "human", "masher", "counter", "beginner" or "turtle"; false for any other name.
bool parsePlayerStyle(const std::string& name, PlayerStyle& out);

class HumanLikePlayer : public Component {
    RH_COMPONENT(HumanLikePlayer)
public:
    static void describe(TypeBuilder<HumanLikePlayer>& t);
    PlayerStyle style = PlayerStyle::Human;

    void start() override;
    void update() override;

private:
    void updateTurtle();
    void press(const char* button);
    void releaseTapped();
    void setBlock(bool on);
    void setWalk(float axis);
    bool opponentAttacking() const;
    float distance() const;
    float gap(float lo, float hi);

    Ref<FKManage> manager_;
    Ref<User_Stats> me_;
    Ref<User_Stats> them_;
    Ref<Animator> theirAnim_;

    float untilPress_ = 0.5f;    // seconds to the next press
    float untilRelease_ = 0.0f;  // a tapped button is let go after this
    const char* tapped_ = nullptr;
    bool blocking_ = false;
    bool sawAttack_ = false;      // the opponent's current attack has been seen
    float untilGuard_ = -1.0f;    // reaction time left before the guard goes up (<0: not reacting)
    float guardLinger_ = 0.0f;    // the guard stays up this long after the attack
    float untilCounter_ = -1.0f;  // counter blow after the opponent's attack
    bool resting_ = false;
    float walk_ = 0.0f;
};

// Adds the player to the running fight scene; the local fighter is driven by
// the keyboard scheme. False when the scene has no match manager.
bool enableHumanLikePlayer(Engine& engine, PlayerStyle style);

}  // namespace rh::app
