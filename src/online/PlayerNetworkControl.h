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

private:
    bool ownedHere() const;
};

}  // namespace rh
