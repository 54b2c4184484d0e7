#pragma once
// Carries a fighter's control inputs, health and stamina from the device
// that owns the fighter to the other device. On the owner it writes them
// into the fighter's stream straight from the fighter record; elsewhere it
// reads them into its received copies and, every frame, copies those into
// the fighter record, so the mirror plays the owner's moves. Also takes the
// remote call "SetName", which names the fighter after its player.
#include "platform/core/TypeInfo.h"
#include "platform/net/NetworkView.h"

namespace rh {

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

    void SetName(int playerID);

    void update() override;
    void onSerializeView(net::NetStream& stream) override;

    // Attack presses (a punch or kick flag going up) seen in the fighter's
    // record on its owner, and seen arriving in the stream elsewhere.
    int attackPressesMade() const { return pressesMade_; }
    int attackPressesReceived() const { return pressesReceived_; }
    // Attacks this fighter's animation began on this device (its "Attacking"
    // curve rising from 0), owner and mirror alike.
    int attacksBegun() const { return attacksBegun_; }

private:
    bool ownedHere() const;
    // An attack press on the owner is held here until a send has carried
    // it: punches and kicks last a frame or two, and sends do not come
    // every frame (a fast frame rate, a paced run), so a press between two
    // sends would otherwise never reach the other device.
    bool punchLatched_ = false;
    bool kickLatched_ = false;
    bool lastPunch_ = false, lastKick_ = false;
    int pressesMade_ = 0, pressesReceived_ = 0, attacksBegun_ = 0;
    // On the mirror, an attack press that arrived is held in the record until
    // the mirror's attack has begun (or for kMirrorPressWait seconds): the
    // mirror may still be ending the previous attack or a flinch of its own
    // when the press comes, where its owner was already free.
    void holdReceivedPresses(bool attackBegan);
    bool attackBegan();
    bool punchPending_ = false, kickPending_ = false;
    float pendingFor_ = 0.0f;
    bool wasAttacking_ = false;
};

}  // namespace rh
