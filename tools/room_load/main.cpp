// room_load: seats two-player rooms on a room server, then plays them as
// the game's online match would load the server: each player streams its
// fighter (eight control values, position, rotation, velocity) 60 times a
// second and deals a blow by remote call every second. Prints what was sent
// and received.
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "platform/net/Messages.h"
#include "platform/net/Transport.h"

namespace {

using namespace rh::net;
using Clock = std::chrono::steady_clock;

// One simulated client. It has no locks because one thread at a time touches it: the main thread
// while seating, a single driver thread during play, and the main thread again once the drivers
// are joined.
struct Player {
    std::unique_ptr<ClientTransport> t = makeEnetClientTransport();
    std::vector<TransportEvent> events;
    bool connected = false, lost = false;
    int joinedRoom = 0, lobby = 0;
    // Set by main once both players of a pair are in their room: own view first, then the
    // opponent's, which the blows are aimed at.
    std::int32_t view = 0, otherView = 0;
    // Both start at the clock's epoch, so a driver's first pass finds them due at once.
    Clock::time_point nextStream{}, nextBlow{};
    std::uint64_t streamsIn = 0, callsIn = 0;

    // Drains the pending events into flags and counters that are never reset. Only the first byte
    // of a message is read, to tell its kind.
    void pump() {
        events.clear();
        t->poll(events);
        for (auto& e : events) {
            if (e.kind == TransportEventKind::Connected) connected = true;
            if (e.kind == TransportEventKind::Disconnected) lost = true;
            // The empty check must come before the switch, which reads the first byte.
            if (e.kind != TransportEventKind::Received || e.data.empty()) continue;
            switch (ServerMsg(e.data[0])) {
                case ServerMsg::JoinedLobby:
                    ++lobby;
                    break;
                case ServerMsg::JoinedRoom:
                    ++joinedRoom;
                    break;
                case ServerMsg::Stream:
                    ++streamsIn;
                    break;
                case ServerMsg::Rpc:
                    ++callsIn;
                    break;
                default:
                    break;
            }
        }
    }
};

// The order is the message layout: eight controls, then position, rotation and velocity. Only the
// position's x follows t, so at 20 seconds it is 20.
std::vector<TypedValue> fighterBlock(float t) {
    return {0.5f,
            -0.2f,
            false,
            true,
            false,
            false,
            87.5f,
            64.0f,
            Vec3{t, 0.0f, 1.5f},
            Quat{0, 0.38f, 0, 0.92f},
            Vec3{0.8f, 0.0f, 0.0f}};
}

// Pumps before testing, so the condition sees fresh counters. A condition that is never true turns
// this into servicing for a fixed time.
bool waitFor(std::vector<Player*> players, const std::function<bool()>& done, double seconds = 5.0) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        for (Player* p : players) p->pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    std::uint16_t port = 27960;
    int rooms = 100;
    double seconds = 20.0;
    int threads = 4;
    std::string version = "1.0";
    CLI::App app{"room_load: two-player rooms that stream as online matches do"};
    app.add_option("--host", host)->capture_default_str();
    app.add_option("--port", port)->capture_default_str();
    app.add_option("--rooms", rooms)->capture_default_str()->check(CLI::Range(1, 5000));
    app.add_option("--seconds", seconds, "how long the rooms play")->capture_default_str();
    app.add_option("--threads", threads, "threads that drive the players")->capture_default_str();
    app.add_option("--game-version", version)->capture_default_str();
    // Returns from main here on a bad option or on --help.
    CLI11_PARSE(app, argc, argv);

    std::vector<std::unique_ptr<Player>> players;
    // Seated one room at a time, so that each pair meets in a room of its own;
    // everyone seated so far is kept serviced meanwhile.
    const auto seatStart = Clock::now();
    for (int r = 0; r < rooms; ++r) {
        auto a = std::make_unique<Player>(), b = std::make_unique<Player>();
        // Raw pointers stay valid when the owning unique_ptr moves into the vector later, since
        // the Player itself doesn't move.
        std::vector<Player*> all;
        for (auto& p : players) all.push_back(p.get());
        all.push_back(a.get());
        all.push_back(b.get());
        for (Player* p : {a.get(), b.get()}) p->t->connect(host, port, 3000);
        if (!waitFor(all, [&] { return a->connected && b->connected; })) {
            std::fprintf(stderr, "room_load: room %d: could not connect\n", r);
            return 1;
        }
        for (Player* p : {a.get(), b.get()})
            p->t->send(kReliableChannel, msg::hello(version, "Player Name"), true);
        a->t->send(kReliableChannel, msg::createRoom("Load" + std::to_string(r), {2, 0, true, true}), true);
        // Both conditions matter for the next step: the joiner names no room, so the new one must
        // exist first, and the joiner must have reached the lobby.
        if (!waitFor(all, [&] { return a->joinedRoom == 1 && b->lobby == 1; })) {
            std::fprintf(stderr, "room_load: room %d: not created\n", r);
            return 1;
        }
        b->t->send(kReliableChannel, msg::joinRandom(), true);
        if (!waitFor(all, [&] { return b->joinedRoom == 1; })) {
            std::fprintf(stderr, "room_load: room %d: not joined\n", r);
            return 1;
        }
        // Fixed numbering within each room: the creator has view 1, the joiner view 2.
        a->view = b->otherView = 1;
        b->view = a->otherView = 2;
        for (Player* p : {a.get(), b.get()})
            p->t->send(kReliableChannel, msg::requestOwnership(p->view), true);
        players.push_back(std::move(a));
        players.push_back(std::move(b));
    }
    const double seatSeconds = std::chrono::duration<double>(Clock::now() - seatStart).count();
    std::printf("seated %d rooms (%zu players) in %.1f s\n", rooms, players.size(), seatSeconds);
    // Shows the seating result before the long play phase even when output is piped.
    std::fflush(stdout);

    std::atomic<std::uint64_t> streamsOut{0}, callsOut{0};
    std::atomic<bool> playing{true};
    std::vector<std::thread> drivers;
    const auto start = Clock::now();
    // Thread k drives players k, k + threads and so on; with 4 threads, thread 1 takes 1, 5, 9. No
    // player is shared, and the vector doesn't change during play.
    for (int k = 0; k < threads; ++k)
        drivers.emplace_back([&, k] {
            while (playing) {
                const auto now = Clock::now();
                const float t = std::chrono::duration<float>(now - start).count();
                for (std::size_t i = std::size_t(k); i < players.size(); i += std::size_t(threads)) {
                    Player& p = *players[i];
                    if (now >= p.nextStream) {
                        // Counted from now, not from the missed due time, so a late pass shifts
                        // the schedule instead of causing a burst. The real rate therefore stays
                        // slightly under 60 a second.
                        p.nextStream = now + std::chrono::microseconds(16667);
                        p.t->send(kStreamChannel, msg::stream(p.view, fighterBlock(t)), false);
                        ++streamsOut;
                    }
                    if (now >= p.nextBlow) {
                        p.nextBlow = now + std::chrono::seconds(1);
                        p.t->send(kReliableChannel,
                                  msg::rpc(p.otherView, RpcTarget::All, "TakeDamage", {5.0f}), true);
                        ++callsOut;
                    }
                    // Runs on every pass, whether or not a send was due.
                    p.pump();
                }
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    playing = false;
    // The per-player counters are not atomic, so they may be read only after this join.
    for (auto& d : drivers) d.join();
    // Measured after the join, so the rates divide by the time really played.
    const double played = std::chrono::duration<double>(Clock::now() - start).count();

    std::uint64_t streamsIn = 0, callsIn = 0;
    int lost = 0;
    for (auto& p : players) {
        streamsIn += p->streamsIn;
        callsIn += p->callsIn;
        lost += p->lost ? 1 : 0;
    }
    // The floor of 1 avoids dividing by zero when nothing was sent. Streams still in flight when
    // the drivers stopped count as not received.
    std::printf(
        "played %.1f s: streams sent %llu (%.0f/s), received %llu (%.1f %%); calls sent %llu, received %llu; "
        "players lost %d\n",
        played, (unsigned long long)streamsOut.load(), double(streamsOut.load()) / played,
        (unsigned long long)streamsIn,
        100.0 * double(streamsIn) / double(std::max<std::uint64_t>(1, streamsOut)),
        (unsigned long long)callsOut.load(), (unsigned long long)callsIn, lost);
    // Comes after the losses are summed, so these deliberate disconnects don't count.
    for (auto& p : players) p->t->disconnect();
    std::vector<Player*> all;
    for (auto& p : players) all.push_back(p.get());
    // Never satisfied, so it polls for the full half second to let the disconnects go through.
    waitFor(
        all, [] { return false; }, 0.5);
    return lost == 0 ? 0 : 1;
}
