/*
 * Boots the game copies headless against a loopback room server and steps them all by hand from
 * one thread. Nothing advances unless frame() runs, so until() and frames() are loops around it,
 * and even the goodbye in the rig's destructor needs them to reach the server.
 */
#include "OnlineRig.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/Log.h"

namespace rh::online::test {

namespace {
rooms::ServerConfig loopback() {
    rooms::ServerConfig c;
    c.host = "127.0.0.1";
    // Port 0 lets the system pick a free port; devices get the real one from server.port() once
    // the server has started.
    c.port = 0;
    std::string err;
    if (!rooms::RoomRules::load(rooms::roomRulesPath(RH_ASSET_DIR), c.rules, err))
        throw std::runtime_error(err);
    return c;
}
}  // namespace

Device::Device(std::uint16_t port, const std::string& name, bool aiBoth, const std::string& scene)
    : dir("online_" + name) {
    app::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.server = "127.0.0.1:" + std::to_string(port);
    o.dataDir = dir.string();
    o.quiet = true;
    o.aiBoth = aiBoth;
    // Copies of the game draw different numbers (room names among them).
    o.seed = std::hash<std::string>{}(name);
    o.seedGiven = true;
    host = std::make_unique<app::GameHost>(o);
    std::string err;
    if (!host->boot(err)) throw std::runtime_error("boot: " + err);
}

Device::~Device() { host.reset(); }

GameObject* Device::fighter(const char* role) {
    GlobalNetworkControl* g = gnc();
    if (!g) return nullptr;
    // Every role other than "HostPlayer" yields the client's fighter.
    return (std::string(role) == "HostPlayer" ? g->HostPlayer : g->ClientPlayer).get();
}

OnlineRig::OnlineRig() : server(loopback()) {
    setLogToStderr(false);
    if (!server.start()) throw std::runtime_error(server.error());
}

OnlineRig::~OnlineRig() {
    // Both copies say goodbye while the server still answers.
    for (Device* d : {a.get(), b.get()})
        if (d) d->client().disconnect();
    // The wait is bounded to one second, and a device that was never started counts as
    // disconnected.
    until(
        [&] {
            for (Device* d : {a.get(), b.get()})
                if (d && d->client().connectionState() != net::ConnectionState::Disconnected) return false;
            return true;
        },
        1.0);
}

void OnlineRig::startBoth(bool aiBoth) {
    a = std::make_unique<Device>(server.port(), "a", aiBoth);
    // Being first in the room makes a the owner of HostPlayer, and b of ClientPlayer.
    until([&] { return a->client().inRoom(); });
    b = std::make_unique<Device>(server.port(), "b", aiBoth);
}

void OnlineRig::frame() {
    server.poll(0);
    if (a) a->host->frame();
    // A second poll lets b see what a has just sent within the same frame.
    server.poll(0);
    if (b) b->host->frame();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
}

bool OnlineRig::until(const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The limit is real time, and the condition is tested only after a frame has run.
    while (std::chrono::steady_clock::now() < end) {
        frame();
        if (done()) return true;
    }
    return false;
}

void OnlineRig::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

}  // namespace rh::online::test
