#pragma once
// Brings two devices together for an online match: connects to the room
// service, joins a random room or creates one, waits for the second player,
// then hands one fighter to each device, starts the match and closes the
// room. Leaves for the start-up scene when the player gives up waiting
// (Escape) or once the match manager has finished the match. Draws a
// three-line status overlay.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/net/NetClient.h"

namespace rh {

class FKManage;

class GlobalNetworkControl : public Component, public net::NetListener {
    RH_COMPONENT(GlobalNetworkControl)
public:
    static void describe(TypeBuilder<GlobalNetworkControl>& t);

    std::string ServerName;
    int MaxPlayer = 2;  // unsigned 8-bit in the room options
    bool Connected = false;
    int PlayersInGame = 0;
    bool spawned = false;
    ObjectRef NetUI;
    ObjectRef GameUI;
    ObjectRef HostPlayer;
    ObjectRef ClientPlayer;
    Ref<FKManage> ManagerFK;
    bool Exiting = false;

    void Spawn();
    // The waiting screen's LEAVE button: leaves as Escape does there.
    void Leave();

    void start() override;
    void update() override;
    void onGUI() override;
    void onDestroy() override;

    // Service events.
    void onJoinedLobby() override;
    void onJoinRandomFailed(const std::string& reason) override;
    void onJoinedRoom() override;

private:
    void ConnectToServer();
    void OnlineMatchStart();
    bool bothExiting() const;
    net::NetClient* client() const;
    std::uint8_t roomSize() const;
};

}  // namespace rh
