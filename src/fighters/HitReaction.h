#pragma once
// The attacking side of a blow, and the fighter's own knockout. Attack
// animations call SetDamage (how hard the coming blow is) and HitReact (the
// moment of impact) as animation events; HitReact decides whether the blow
// lands on the opponent and applies damage, flinch, sounds, camera shake and
// score. Every frame it keeps the fighter's Alive flag in step with its
// health, plays the knockout slow motion and refuses blows on an opponent
// that lies on the floor or gets up.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/SoundClip.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class FKManage;
class User_Stats;

class HitReaction : public Component {
    RH_COMPONENT(HitReaction)
public:
    static void describe(TypeBuilder<HitReaction>& t);

    bool SlowmotionKO = false;
    Ref<User_Stats> U_S;
    float DistanceToReact = 1.0f;
    std::vector<SoundClip> HitSFXlow;
    std::vector<SoundClip> BlockSFXlow;
    SoundClip HardHitBoom;
    bool appliedSlowmo = false;
    bool AllowHit = false;
    Ref<FKManage> Global_Script;
    bool Online = false;
    float Damage = 0.0f;
    float score = 100.0f;
    // A heavy blow (thrown from one of these attack states) that lands clean
    // on a fighter it leaves below KnockdownHealth knocks that fighter down
    // (hit number 3: the heavy reaction, the fall and a get-up).
    std::vector<std::string> HeavyBlows{"Uppercut", "HighKick"};
    float KnockdownHealth = 35.0f;
    // Health never falls below this (the training room's fighters cannot be
    // knocked out); by default there is no floor.
    float LowestHealth = std::numeric_limits<float>::lowest();

    // A fighter in a hit reaction takes further blows without the reaction
    // starting over; after a reaction it briefly cannot be stunned again, so
    // no rhythm of blows keeps it from acting.
    bool canBeStunned() const;

    // Animation events.
    void SetDamage(float HitDamage);
    void HitReact(int HitID);
    // Receiving end of a blow (directly offline, by remote call online).
    void TakeDamage(float Damage);
    void TakeStamina(float Damage);
    void SetupHealth();
    void StopSlowMo();  // by delayed call only

    void start() override;
    void update() override;

private:
    void refreshHitPermission();
    void trackStun();
    void fadeHitFlash();
    bool matchIsOver() const;
    bool throwingHeavyBlow() const;
    void playRandom(const std::vector<SoundClip>& clips, float volume);
    void shakeAttackerCamera(float power, float duration);
    void addScore();
    // Online: sends the call to the struck fighter's view when this device
    // owns the attacker; true when it did.
    bool sendThroughNetworkView(const char* remoteCall, GameObject& opponent);

    // Set by a SetDamage whose damage is not a finite number: the blow that
    // follows does nothing rather than poison the opponent's health.
    bool voidBlow_ = false;
    float reactionTime_ = 0.0f;  // seconds in hit reactions without a break
    float stunGuard_ = 0.0f;     // seconds left in which blows cannot stun
};

}  // namespace rh
