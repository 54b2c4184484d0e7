#include "fighters/HitReaction.h"

#include "platform/core/TypeBuilder.h"
#include "fighters/BlowLog.h"

#include <cmath>
#include <string>

#include "fighters/BalanceRatio.h"
#include "fighters/User_Stats.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "platform/components/Animator.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Math.h"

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
        .field("score", &HitReaction::score);
    t.method("SetDamage", &HitReaction::SetDamage)
        .method("HitReact", &HitReaction::HitReact)
        .method("TakeDamage", &HitReaction::TakeDamage)
        .method("TakeStamina", &HitReaction::TakeStamina)
        .method("SetupHealth", &HitReaction::SetupHealth)
        .method("StopSlowMo", &HitReaction::StopSlowMo);
}

namespace {
bool inFloorState(const Animator& anim) {
    const AnimatorStateInfo s = anim.currentState();
    return s.isName("Fall") || s.isName("GetUpSupine") || s.isName("GetUpProne");
}
}  // namespace

void HitReaction::start() {
    U_S = getComponent<User_Stats>();
    if (GameObject* settings = engine().findWithTag("GameSettings")) Global_Script = settings->getComponent<FKManage>();
}

void HitReaction::update() {
    SetupHealth();
    refreshHitPermission();
}

void HitReaction::refreshHitPermission() {
    if (!U_S || !U_S->Target || !U_S->Target->getComponent<User_Stats>()) return;
    if (auto* targetAnim = U_S->Target->getComponent<Animator>()) AllowHit = !inFloorState(*targetAnim);
}

void HitReaction::SetDamage(float HitDamage) {
    const float ratio = U_S ? fighters::balanceRatio(U_S->Health, U_S->Stamina) : 1.0f;
    const float damage = HitDamage * ratio;
    if (!std::isfinite(damage)) {
        logWarning("blow of '" + gameObject().path() + "' with damage " + std::to_string(damage) + " ignored");
        Damage = 0.0f;
        voidBlow_ = true;
        return;
    }
    Damage = damage;
    voidBlow_ = false;
}

void HitReaction::HitReact(int HitID) {
    BlowLog* log = engine().service<BlowLog>();
    if (log) log->thrown(&gameObject());
    if (voidBlow_ || !U_S) return;
    if (U_S->Block || !U_S->Target) return;
    GameObject& opponent = *U_S->Target;
    const glm::vec3 here = transform().position();
    if (math::sqrDistance(here, opponent.transform().position()) >= DistanceToReact * DistanceToReact) return;
    auto* theirStats = opponent.getComponent<User_Stats>();
    auto* theirAnim = opponent.getComponent<Animator>();
    if (!theirStats || !theirAnim || !AllowHit || !theirStats->Alive) return;
    auto* theirReaction = opponent.getComponent<HitReaction>();

    if (theirStats->Block) {
        // Blocked: the block sound and nothing else.
        if (log) log->blocked(&gameObject());
        playRandom(BlockSFXlow, 1.0f);
        if (!Online) {
            if (theirReaction) theirReaction->TakeStamina(Damage);
        } else {
            sendThroughNetworkView("TakeStamina");
        }
        return;
    }

    if (log) log->landed(&gameObject());
    // Struck in the middle of its own attack: damage without the flinch.
    if (theirAnim->getFloat("Attacking") == 0.0f) {
        theirAnim->setFloat("HitID", float(HitID));
        theirAnim->setTrigger("Hit");
    }

    bool applied = false;
    if (!Online) {
        if (theirReaction) theirReaction->TakeDamage(Damage);
        applied = true;
    } else {
        applied = sendThroughNetworkView("TakeDamage");
    }
    // Landing a blow gives a little health back, where the damage was dealt.
    if (applied && U_S->Health > 10.0f && U_S->Health < 70.0f) U_S->Health += 1.0f;

    if (Damage > 5.0f) {
        sound::playClipAtPoint(engine(), HardHitBoom, transform().position(), 1.0f);
        playRandom(HitSFXlow, 1.0f);
        shakeAttackerCamera(0.03f, 0.7f);
    } else {
        shakeAttackerCamera(0.02f, 0.6f);
        playRandom(HitSFXlow, 0.7f);
    }
    addScore();
}

bool HitReaction::sendThroughNetworkView(const char* remoteCall) {
    // The online build gives every online fighter a network view that carries
    // the remote call to the struck fighter on every device. Without one the
    // blow cannot reach the other device, so its damage step is skipped
    // rather than applied locally (which would desynchronise the two sides).
    (void)remoteCall;
    logError("online fighter without a network view");
    return false;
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
    U_S->Health -= Damage;  // no lower bound
}

void HitReaction::TakeStamina(float Damage) {
    // A blocked blow costs the defender nothing.
    (void)Damage;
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
        if (auto* winner = U_S->Target->getComponent<Animator>()) winner->setBool("Celebrate", true);
    appliedSlowmo = true;
}

}  // namespace rh
