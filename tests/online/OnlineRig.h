#pragma once
// Two copies of the game in one process, each with the OnlineFight scene
// from assets/, meeting through a real room server on a free loopback port.
// Frames run at 1/60 s of game time and as fast as they go; the network runs
// in real time between them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../TempDir.h"
#include "RoomServer.h"
#include "app/GameHost.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "online/GlobalNetworkControl.h"
#include "platform/net/NetClient.h"

namespace rh::online::test {

struct Device {
    // Declared first: a copy that fails to boot still removes its folder.
    rh::test::TempDir dir;
    std::unique_ptr<app::GameHost> host;
    Device(std::uint16_t port, const std::string& name, bool aiBoth = false,
           const std::string& scene = "OnlineFight");
    ~Device();
    Engine& engine() { return host->engine(); }
    net::NetClient& client() { return *engine().service<net::NetClient>(); }
    GlobalNetworkControl* gnc() { return engine().findObjectOfType<GlobalNetworkControl>(true); }
    FKManage* manager() { return engine().findObjectOfType<FKManage>(true); }
    GameObject* fighter(const char* role);  // "HostPlayer" or "ClientPlayer"
    User_Stats& stats(const char* role) { return *fighter(role)->getComponent<User_Stats>(); }
    std::string scene() { return engine().activeScene() ? engine().activeScene()->name : std::string(); }
};

struct OnlineRig {
    rooms::RoomServer server;
    std::unique_ptr<Device> a, b;
    OnlineRig();
    ~OnlineRig();
    // Starts device a, and b once a waits in its room.
    void startBoth(bool aiBoth = false);
    void frame();
    bool until(const std::function<bool()>& done, double realSeconds = 10.0);
    void frames(int n);
    bool bothSpawned() { return a->gnc() && b->gnc() && a->gnc()->spawned && b->gnc()->spawned; }
};

}  // namespace rh::online::test
