#include "match/ArenaMix.h"

#include <algorithm>

#include "fighters/CrowdState.h"
#include "platform/components/Animator.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(ArenaMix)

void ArenaMix::describe(TypeBuilder<ArenaMix>& t) {
    t.field("Music", &ArenaMix::Music)
        .field("Crowd", &ArenaMix::Crowd)
        .field("KnockoutSound", &ArenaMix::KnockoutSound)
        .field("MusicVolume", &ArenaMix::MusicVolume)
        .field("CrowdVolume", &ArenaMix::CrowdVolume);
    t.method("RingKnockout", &ArenaMix::RingKnockout);
}

namespace {
// Ducking: down to a third under a light blow, a fifth under a hard one,
// held a moment and then back over half a second.
constexpr float kLightDuck = 0.65f;
constexpr float kHardDuck = 0.8f;
constexpr float kDuckHold = 0.25f;
constexpr float kDuckRecover = 2.0f;  // per second
// The crowd: how long it stays up after a hard blow and after the knockout,
// and how much louder it is at its loudest.
constexpr float kHardBlowCheer = 1.5f;
constexpr float kKnockoutCheer = 6.0f;
constexpr float kRoarGain = 2.6f;
constexpr float kCalmDown = 0.6f;  // per second
constexpr float kBellGap = 0.25f;
}  // namespace

ArenaMix* findArenaMix(Engine& engine) { return engine.findObjectOfType<ArenaMix>(); }

void ArenaMix::start() {
    if (Music) Music->volume = MusicVolume;
    if (Crowd) Crowd->volume = CrowdVolume;
}

void ArenaMix::blowLanded(bool hard) {
    duck_ = std::max(duck_, hard ? kHardDuck : kLightDuck);
    duckHold_ = kDuckHold;
    if (hard) {
        excitement_ = std::max(excitement_, 0.6f);
        cheerHold_ = std::max(cheerHold_, kHardBlowCheer);
    }
}

void ArenaMix::knockout() {
    if (knockedOut_) return;
    knockedOut_ = true;
    excitement_ = 1.0f;
    cheerHold_ = kKnockoutCheer;
    duck_ = 1.0f;
    duckHold_ = 1.5f;
    bellsLeft_ = 1;
    RingKnockout();
}

void ArenaMix::RingKnockout() {
    if (bellsLeft_ <= 0) return;
    --bellsLeft_;
    sound::playClipAtPoint(engine(), KnockoutSound, transform().position(), 1.0f);
    if (bellsLeft_ > 0) invoke("RingKnockout", kBellGap);
}

void ArenaMix::cheer(bool on) {
    if (on == cheering_) return;
    cheering_ = on;
    // The spectators get up and cheer, or sit back to what they were doing.
    for (CrowdState* c : engine().findObjectsOfType<CrowdState>())
        if (auto* a = c->getComponent<Animator>()) a->setBool("Celebrate", on || c->Celeberate);
}

void ArenaMix::update() {
    const float dt = engine().time().deltaTime();
    if (duckHold_ > 0.0f)
        duckHold_ -= dt;
    else
        duck_ = std::max(0.0f, duck_ - kDuckRecover * dt);
    if (cheerHold_ > 0.0f)
        cheerHold_ -= dt;
    else
        excitement_ = std::max(0.0f, excitement_ - kCalmDown * dt);
    cheer(cheerHold_ > 0.0f);
    if (Music) Music->volume = MusicVolume * (1.0f - 0.75f * duck_);
    if (Crowd) Crowd->volume = std::min(1.0f, CrowdVolume * (1.0f + (kRoarGain - 1.0f) * excitement_));
}

}  // namespace rh
