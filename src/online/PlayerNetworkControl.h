#pragma once
// Carries a fighter's control inputs, health and stamina from the device
// that owns the fighter to the other device. On the owner it writes them
// into the fighter's stream from the fighter record; elsewhere it reads them
// into its received copies and, every frame, copies those into the fighter
// record, so the mirror plays the owner's moves. Also takes the remote call
// "SetName", which names the fighter after its player.
//
// Punches, kicks and dodges travel as the moves the owner's fighter began,
// attacks with their variant, each numbered and repeated in a few sends (a
// lost send does not lose it): a press the owner's fighter never acted on
// (it was reeling, or still in its last attack) is not played by the mirror
// either, and each move the owner began is played once on the mirror, not
// again and again while a held flag lasts.

#include "online/FighterMoves.h"
#include "platform/core/TypeInfo.h"
#include "platform/net/NetworkView.h"

namespace rh {

class Animator;
class User_Stats;

class PlayerNetworkControl : public Component, public net::StreamObserver {
    RH_COMPONENT(PlayerNetworkControl)
public:
    static void describe(TypeBuilder<PlayerNetworkControl>& t);

    Ref<User_Stats> AS_Scripts;
    float SycSpeed = 0.0f;
    float SycDir = 0.0f;
    bool SycDodge = false;
    bool SycBlock = false;
    bool SycPunch = false;
    bool SycKick = false;
    float SycHealth = 100.0f;
    float SycStamina = 100.0f;
    // Received copies of the variant ("Style") of the attack that began, and
    // of the number of the owner's latest move.
    std::int32_t SycStyle = 0;
    std::int32_t SycMove = 0;

    void SetName(int playerID);

    void update() override;
    void onSerializeView(net::NetStream& stream) override;

    // Attacks this fighter's animation began on this device, owner and
    // mirror alike.
    int attacksBegun() const { return attacksBegun_; }
    // On the mirror: attacks the owner reported begun, as they arrived.
    int attacksArrived() const { return attacksArrived_; }

private:
    bool ownedHere() const;
    void holdArrivedMove(Animator& anim, const online::FighterMove& began);

    online::MoveStarts starts_;
    int attacksBegun_ = 0, attacksArrived_ = 0;
    // Owner: the latest move begun, its number, and how many more sends
    // carry it.
    online::FighterMove latest_;
    std::int32_t movesBegun_ = 0;
    int sendsLeft_ = 0;
    // Mirror: the move that arrived, held in the record until the mirror's
    // own move of that kind begins; played by name when the mirror cannot
    // take it in time (finishing another, or reeling where its owner was
    // already free).
    online::FighterMove arrived_;
    float arrivedFor_ = 0.0f;
};

}  // namespace rh
