#include "fighters/HitReaction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/HumanBody.h"
#include "fighters/AnimatorNames.h"
#include "fighters/BalanceRatio.h"
#include "fighters/BlowLog.h"
#include "fighters/User_Stats.h"
#include "match/ArenaMix.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "match/FightFigures.h"
#include "platform/components/Animator.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Math.h"
#include "platform/net/NetworkView.h"

namespace rh {

RH_DEFINE_COMPONENT(HitReaction)

void HitReaction::describe(TypeBuilder<HitReaction>& t) {
    t.field("SlowmotionKO", &HitReaction::SlowmotionKO)
        .field("U_S", &HitReaction::U_S)
        .field("DistanceToReact", &HitReaction::DistanceToReact)
        .field("HitSFXlow", &HitReaction::HitSFXlow)
        .field("BlockSFXlow", &HitReaction::BlockSFXlow)
        .field("HardHitBoom", &HitReaction::HardHitBoom)
        .field("appliedSlowmo", &HitReaction::appliedSlowmo)
        .field("AllowHit", &HitReaction::AllowHit)
        .field("Global_Script", &HitReaction::Global_Script)
        .field("Online", &HitReaction::Online)
        .field("Damage", &HitReaction::Damage)
        .field("score", &HitReaction::score)
        .field("HeavyBlows", &HitReaction::HeavyBlows)
        .field("KnockdownHealth", &HitReaction::KnockdownHealth)
        .field("LowestHealth", &HitReaction::LowestHealth);
    t.method("SetDamage", &HitReaction::SetDamage)
        .method("HitReact", &HitReaction::HitReact)
        .method("TakeDamage", &HitReaction::TakeDamage)
        .method("TakeStamina", &HitReaction::TakeStamina)
        .method("SetupHealth", &HitReaction::SetupHealth)
        .method("StopSlowMo", &HitReaction::StopSlowMo)
        .calls("StopSlowMo");
}

namespace {

// The longest a fighter stays in hit reactions without a break before it
// recovers, and how long after a reaction blows cannot stun it again.
constexpr float kLongestStun = 0.8f;
constexpr float kStunGuard = 0.5f;
// Hit-stop on a landed blow: both fighters freeze for a moment.
constexpr float kLightHitStop = 0.05f;
constexpr float kHardHitStop = 0.1f;
// The struck fighter's flash fades out over this long.
constexpr float kHitFlashTime = 0.15f;
// The hit number of blows to the body; every other lands on the head (the
// heavy reaction only follows an uppercut or a high kick).
constexpr int kBodyBlow = 2;
// The fight camera's jolt: short and strong, harder for hard blows.
constexpr float kHardShake = 0.06f;
constexpr float kHardShakeTime = 0.35f;
constexpr float kLightShake = 0.035f;
constexpr float kLightShakeTime = 0.25f;

bool inFloorState(const Animator& anim) {
    const AnimatorStateInfo s = anim.currentState();
    return s.isName(animnames::state::kFall) || s.isName(animnames::state::kGetUpSupine) ||
           s.isName(animnames::state::kGetUpProne);
}

bool inHitReaction(const AnimatorStateInfo& s) {
    return s.isName(animnames::state::kHitHeadLeft) || s.isName(animnames::state::kHitHeadRight) ||
           s.isName(animnames::state::kHitBody) || s.isName(animnames::state::kHitHeavy);
}

}  // namespace

void HitReaction::start() {
    U_S = getComponent<User_Stats>();
    if (GameObject* settings = engine().findWithTag("GameSettings"))
        Global_Script = settings->getComponent<FKManage>();
}

void HitReaction::update() {
    SetupHealth();
    refreshHitPermission();
    trackStun();
    fadeHitFlash();
}

void HitReaction::fadeHitFlash() {
    if (auto* body = getComponent<HumanBody>(); body && body->hitFlash > 0.0f)
        body->hitFlash = std::max(0.0f, body->hitFlash - engine().time().deltaTime() / kHitFlashTime);
}

void HitReaction::trackStun() {
    auto* anim = getComponent<Animator>();
    if (!anim) return;
    const float dt = engine().time().deltaTime();
    stunGuard_ = std::max(0.0f, stunGuard_ - dt);
    const AnimatorStateInfo state = anim->currentState();
    // The heavy reaction leads into the fall: it runs its course.
    if (inHitReaction(state) && !state.isName(animnames::state::kHitHeavy)) {
        reactionTime_ += dt;
        if (reactionTime_ >= kLongestStun) {
            anim->setTrigger(animnames::kReset);
            reactionTime_ = 0.0f;
            stunGuard_ = kStunGuard;
        }
    } else if (reactionTime_ > 0.0f) {
        reactionTime_ = 0.0f;
        stunGuard_ = kStunGuard;
    }
}

bool HitReaction::canBeStunned() const {
    if (stunGuard_ > 0.0f) return false;
    auto* anim = getComponent<Animator>();
    return !anim || !inHitReaction(anim->currentState());
}

bool HitReaction::matchIsOver() const {
    return Global_Script && (Global_Script->RoundEnded || Global_Script->MatchEnded);
}

bool HitReaction::throwingHeavyBlow() const {
    auto* anim = getComponent<Animator>();
    if (!anim) return false;
    const AnimatorStateInfo s = anim->currentState();
    for (const std::string& name : HeavyBlows)
        if (s.isName(name)) return true;
    return false;
}

void HitReaction::refreshHitPermission() {
    if (!U_S || !U_S->Target || !U_S->Target->getComponent<User_Stats>()) return;
    if (auto* targetAnim = U_S->Target->getComponent<Animator>()) AllowHit = !inFloorState(*targetAnim);
}

void HitReaction::SetDamage(float HitDamage) {
    const float ratio = U_S ? fighters::balanceRatio(U_S->Health, U_S->Stamina) : 1.0f;
    float damage = HitDamage * ratio * (U_S ? U_S->Power : 1.0f);
    if (!std::isfinite(damage)) {
        logWarning("blow of '" + gameObject().path() + "' with damage " + std::to_string(damage) +
                   " ignored");
        Damage = 0.0f;
        voidBlow_ = true;
        return;
    }
    Damage = std::max(0.0f, damage);  // a blow never heals
    voidBlow_ = false;
}

void HitReaction::HitReact(int HitID) {
    BlowLog* log = engine().service<BlowLog>();
    FightFigures* figures = Global_Script ? Global_Script->getComponent<FightFigures>() : nullptr;
    if (log) log->thrown(&gameObject());
    if (figures && !voidBlow_ && !matchIsOver()) figures->blowThrown(&gameObject());
    if (voidBlow_ || !U_S) return;
    // A fighter that is down deals nothing, and nothing lands once the
    // round is decided.
    if (!U_S->Alive || !(U_S->Health > 0.0f) || matchIsOver()) return;
    if (U_S->Block || !U_S->Target) return;
    GameObject& opponent = *U_S->Target;
    const glm::vec3 here = transform().position();
    if (math::sqrDistance(here, opponent.transform().position()) >= DistanceToReact * DistanceToReact) return;
    auto* theirStats = opponent.getComponent<User_Stats>();
    auto* theirAnim = opponent.getComponent<Animator>();
    if (!theirStats || !theirAnim || !AllowHit || !theirStats->Alive) return;
    auto* theirReaction = opponent.getComponent<HitReaction>();

    if (theirStats->guardUp()) {
        // Blocked: the block sound, and the blow's weight on the guard.
        if (log) log->blocked(&gameObject());
        if (figures) figures->blowBlocked(&gameObject());
        playRandom(BlockSFXlow, 1.0f);
        if (!Online) {
            if (theirReaction) theirReaction->TakeStamina(Damage);
        } else {
            sendThroughNetworkView("TakeStamina", opponent);
        }
        return;
    }

    if (log) log->landed(&gameObject(), Damage);
    if (figures) figures->blowLanded(&gameObject(), Damage);
    // Struck in the middle of its own attack: damage without the flinch; a
    // fighter already reeling, or just out of a reaction, takes the damage
    // without starting another one.
    if (theirAnim->getFloat(animnames::kAttacking) == 0.0f &&
        (!theirReaction || theirReaction->canBeStunned())) {
        int reaction = HitID;
        if (throwingHeavyBlow() && theirStats->Health - Damage < KnockdownHealth) reaction = 3;
        theirAnim->setFloat(animnames::kHitID, float(reaction));
        theirAnim->setTrigger(animnames::kHit);
    }

    bool applied = false;
    if (!Online) {
        if (theirReaction) theirReaction->TakeDamage(Damage);
        applied = true;
    } else {
        applied = sendThroughNetworkView("TakeDamage", opponent);
    }
    // Landing a blow gives a little health back, where the damage was dealt.
    if (applied && Damage > 0.0f && U_S->Health > 10.0f && U_S->Health < 70.0f) U_S->Health += 1.0f;

    if (auto* body = opponent.getComponent<HumanBody>()) {
        body->hitFlash = Damage > 5.0f ? 1.0f : 0.6f;
        body->hitFlashPart = HitID == kBodyBlow ? StruckPart::Body : StruckPart::Head;
    }
    if (ArenaMix* mix = findArenaMix(engine())) mix->blowLanded(Damage > 5.0f);
    const float hitStop = Damage > 5.0f ? kHardHitStop : kLightHitStop;
    U_S->holdForImpact(hitStop);
    theirStats->holdForImpact(hitStop);

    if (Damage > 5.0f) {
        sound::playClipAtPoint(engine(), HardHitBoom, transform().position(), 1.0f);
        playRandom(HitSFXlow, 1.0f);
        shakeAttackerCamera(kHardShake, kHardShakeTime);
    } else {
        shakeAttackerCamera(kLightShake, kLightShakeTime);
        playRandom(HitSFXlow, 0.7f);
    }
    addScore();
}

bool HitReaction::sendThroughNetworkView(const char* remoteCall, GameObject& opponent) {
    // Only the device that owns the attacking fighter deals the blow; it
    // reaches the struck fighter on every device by remote call.
    auto* mine = getComponent<net::NetworkView>();
    if (!mine || !mine->isMine()) return false;
    auto* theirs = opponent.getComponent<net::NetworkView>();
    if (!theirs) {
        logError("online opponent '" + opponent.path() + "' has no network view");
        return false;
    }
    theirs->RPC(remoteCall, net::RpcTarget::AllBuffered, {Damage});
    return true;
}

void HitReaction::playRandom(const std::vector<SoundClip>& clips, float volume) {
    if (clips.empty()) return;
    const int index = engine().random().range(0, int(clips.size()));
    sound::playClipAtPoint(engine(), clips[std::size_t(index)], transform().position(), volume);
}

void HitReaction::shakeAttackerCamera(float power, float duration) {
    if (!U_S->UserCam) return;
    if (auto* rig = U_S->UserCam->getComponent<CameraRig>()) rig->ShakeCamera(power, duration);
}

void HitReaction::addScore() {
    if (!Global_Script || Global_Script->LocalPlayer != &gameObject()) return;
    if (!Global_Script->OfflineReward && !Global_Script->OnlineReward) return;
    Global_Script->LocalScore += static_cast<int>(Damage * score);  // truncated toward zero
}

void HitReaction::TakeDamage(float Damage) {
    if (!U_S) return;
    if (!std::isfinite(Damage)) {
        logWarning("damage " + std::to_string(Damage) + " to '" + gameObject().path() + "' ignored");
        return;
    }
    // Online, the fighter's health is its owner's: on the other device a
    // lowered copy would live until the next replicated figure replaces it,
    // long enough for this device alone to see a knockout the owner never had.
    if (Online)
        if (auto* view = getComponent<net::NetworkView>(); view && !view->isMine()) return;
    // No lower bound unless the scene sets one.
    U_S->Health = std::max(LowestHealth, U_S->Health - Damage / std::max(U_S->Toughness, 0.01f));
}

void HitReaction::TakeStamina(float Damage) {
    if (!U_S) return;
    if (!std::isfinite(Damage)) {
        logWarning("stamina damage " + std::to_string(Damage) + " to '" + gameObject().path() + "' ignored");
        return;
    }
    // A blocked blow wears the guard down. Online the stamina is the
    // owner's, as health is; the other device only shows a guard break.
    bool owned = true;
    if (Online)
        if (auto* view = getComponent<net::NetworkView>(); view && !view->isMine()) owned = false;
    U_S->soakBlow(Damage, owned);
}

void HitReaction::SetupHealth() {
    if (!U_S) return;
    if (U_S->Health > 0.0f) {
        U_S->Alive = true;
        return;
    }
    U_S->Alive = false;
    // Repeats every frame until the first StopSlowMo has run; the extra
    // pending calls do the same thing again.
    if (SlowmotionKO && !appliedSlowmo) {
        engine().time().timeScale = 0.5f;
        invoke("StopSlowMo", 1.7f);
    }
}

void HitReaction::StopSlowMo() {
    engine().time().timeScale = 1.0f;
    if (U_S && U_S->Target)
        if (auto* winner = U_S->Target->getComponent<Animator>())
            winner->setBool(animnames::kCelebrate, true);
    appliedSlowmo = true;
}

}  // namespace rh
