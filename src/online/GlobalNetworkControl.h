#pragma once
// Brings two devices together for an online match: connects to the room
// service, joins a random room or creates one, waits for the second player,
// then hands one fighter to each device, starts the match and closes the
// room. Leaves for the start-up scene when the player gives up waiting
// (Escape) or once the match manager has finished the match. Draws a
// three-line status overlay.
//
// A drop ends the match within a few seconds, with a panel and a way back
// to the menu (GlobalNetworkControlDrops.cpp): this device's own connection
// lost ("Connection lost", nobody wins), or the opponent gone or silent
// ("Opponent left", a win by forfeit).
#include <chrono>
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
    // Shown when this device's connection is lost, and when the opponent
    // leaves or goes silent; each holds a button to BackToMenu.
    ObjectRef ConnectionLostUI;
    ObjectRef OpponentLeftUI;
    // Real seconds without the opponent's stream (or without a word from
    // the server) after which the other side counts as gone; with the
    // frame and the last message's way across, a drop shows within 3 s.
    float SilenceLimit = 2.5f;
    // Real seconds after the hand-out within which the opponent's first
    // stream must come: its ownership of its fighter goes reliably, and on a
    // poor network that can take a few tries.
    float FirstStreamLimit = 8.0f;

    enum class Drop { None, ConnectionLost, OpponentLeft };
    Drop drop() const { return drop_; }

    void Spawn();
    // The waiting screen's LEAVE button: leaves as Escape does there.
    void Leave();
    // The drop panels' button, Escape and the pad's Back: leaves the room
    // service and goes to the main menu.
    void BackToMenu();

    void start() override;
    void update() override;
    void onGUI() override;
    void onDestroy() override;

    // Service events.
    void onJoinedLobby() override;
    void onCreateRoomFailed(const std::string& reason) override;
    void onJoinedRoom() override;

private:
    void searchRoom();
    void guardDamageCalls();
    void watchForDrops();
    void endOnDrop(Drop drop);
    void stopFight();
    void nameBanners();
    void ConnectToServer();
    void OnlineMatchStart();
    bool bothExiting() const;
    net::NetClient* client() const;
    std::uint8_t roomSize() const;

    static constexpr int kSearchRetries = 8;
    using Clock = std::chrono::steady_clock;
    Drop drop_ = Drop::None;
    Clock::time_point spawnedAt_{};
    bool fullAtSpawn_ = false;           // an opponent was there to leave
    int bannersAfterSpawn_ = -1;         // frames until the banners are named
    bool bannersNamed_ = false;          // the banners carry the fighters' scene names
    std::string hostName_, clientName_;  // the fighters' scene names
    int searchRetries_ = 0;
};

}  // namespace rh
