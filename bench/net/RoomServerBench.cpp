// The room server under matches: N rooms of two clients, each client
// sending its fighter's replication block (eight scalars and three vectors)
// 60 times a second, as a match does. Measured: the server thread's CPU
// share (so rooms per core), the time from one client's send to the other
// client's receipt through the server on loopback (p50, p99), the same
// between two ENet peers directly (what the server adds is the difference),
// and the bytes per second of one match at the server. The server thread
// runs pinned to a core of its own, the clients on the others; a run whose
// timed pairs lost messages fails rather than report on what arrived.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProbeTransport.h"
#include "RoomServer.h"
#include "platform/net/Messages.h"
#include "platform/net/Transport.h"

namespace {

using namespace rh;
using namespace rh::net;
using Clock = std::chrono::steady_clock;
// A frame of the game: every client sends its fighter and services its
// connection once in each.
constexpr std::chrono::duration<double, std::micro> kFrame{16667};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// How long a thread has waited for a CPU while ready to run (the
// scheduler's run-queue delay), in seconds: on a shared machine, the part
// of the latency that is other programs holding the core.
double runQueueSeconds(pid_t tid) {
    std::FILE* f = std::fopen(("/proc/self/task/" + std::to_string(tid) + "/schedstat").c_str(), "r");
    if (!f) return 0.0;
    unsigned long long onCpu = 0, waiting = 0;
    const int n = std::fscanf(f, "%llu %llu", &onCpu, &waiting);
    std::fclose(f);
    return n == 2 ? double(waiting) * 1e-9 : 0.0;
}

double threadCpuSeconds(pthread_t t) {
    clockid_t id;
    pthread_getcpuclockid(t, &id);
    timespec ts;
    clock_gettime(id, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// One fighter's send: the input block and the movement block. The send
// time rides in the position's bits, so the receiver can time it.
std::vector<TypedValue> fighterBlock(std::int64_t stamp) {
    float bits[2];
    std::memcpy(bits, &stamp, sizeof stamp);
    return {0.5f,
            -0.2f,
            false,
            true,
            false,
            false,
            87.0f,
            64.0f,
            Vec3{bits[0], bits[1], 0.0f},
            Quat{0.0f, 0.7071f, 0.0f, 0.7071f},
            Vec3{0.3f, 0.0f, -0.1f}};
}

std::int64_t stampOf(const Bytes& m) {
    ByteReader r(m);
    if (ServerMsg(r.u8()) != ServerMsg::Stream) return 0;
    r.i32(), r.i32();
    std::vector<TypedValue> v;
    if (!readValues(r, kMaxStreamValues, v) || v.size() < 9) return 0;
    const Vec3* p = std::get_if<Vec3>(&v[8]);
    if (!p) return 0;
    float bits[2] = {p->x, p->y};
    std::int64_t stamp;
    std::memcpy(&stamp, bits, sizeof stamp);
    return stamp;
}

struct Client {
    // The game's own client transport; a timed client's is a probe.
    explicit Client(std::unique_ptr<bench::ProbeTransport> p = nullptr) {
        probe = p.get();
        if (p)
            t = std::move(p);
        else
            t = makeEnetClientTransport();
    }
    std::unique_ptr<ClientTransport> t;
    const bench::ProbeTransport* probe = nullptr;
    std::vector<TransportEvent> in;
    bool connected = false;
    std::int32_t view = 0;
    Clock::time_point nextSend{};
    void pump() {
        in.clear();
        t->poll(in);
        for (auto& e : in)
            if (e.kind == TransportEventKind::Connected) connected = true;
    }
    bool got(ServerMsg type) const {
        for (auto& e : in)
            if (e.kind == TransportEventKind::Received && !e.data.empty() && ServerMsg(e.data[0]) == type)
                return true;
        return false;
    }
};

bool pumpUntil(std::vector<Client*> cs, const std::function<bool()>& done, double seconds = 20) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        for (auto* c : cs) c->pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

struct Percentiles {
    double p50 = 0, p99 = 0;
};
Percentiles percentiles(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

// Brings a room's two clients in: the first creates it, the second joins.
bool seatRoom(Client& a, Client& b, int index, std::uint16_t port) {
    for (Client* c : {&a, &b}) c->t->connect("127.0.0.1", port, 3000);
    if (!pumpUntil({&a, &b}, [&] { return a.connected && b.connected; })) return false;
    for (Client* c : {&a, &b}) c->t->send(kReliableChannel, msg::hello("1.0", "Player Name"), true);
    bool aIn = false, bIn = false;
    a.t->send(kReliableChannel, msg::createRoom("Room" + std::to_string(index), {2, 0, true, true}), true);
    if (!pumpUntil({&a, &b}, [&] { return aIn = aIn || a.got(ServerMsg::JoinedRoom); })) return false;
    b.t->send(kReliableChannel, msg::joinRandom(), true);
    if (!pumpUntil({&a, &b}, [&] { return bIn = bIn || b.got(ServerMsg::JoinedRoom); })) return false;
    a.view = 1, b.view = 2;
    a.t->send(kReliableChannel, msg::requestOwnership(1), true);
    b.t->send(kReliableChannel, msg::requestOwnership(2), true);
    return true;
}

std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set)) cpus.push_back(i);
    return cpus;
}

void pin(pthread_t thread, const std::vector<int>& cpus) {
    if (cpus.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus) CPU_SET(c, &set);
    pthread_setaffinity_np(thread, sizeof set, &set);
}

// The server thread gets one core of its own, the clients the others (with
// a single core allowed, they share it).
// The CPUs the process may run on, read before any benchmark pins its thread
// (each run would otherwise hand the next one only its clients' cores).
const std::vector<int>& processCpus() {
    static const std::vector<int> all = allowedCpus();
    return all;
}

struct Cores {
    std::vector<int> server, clients;
    Cores() {
        const std::vector<int>& all = processCpus();
        if (all.size() >= 2) {
            server = {all.front()};
            clients.assign(all.begin() + 1, all.end());
        }
    }
};

// The rooms whose pairs are timed (all of them when there are fewer), and
// for how long: 8 clients at 60 sends a second give 1,440 samples in three
// seconds, so the 99th percentile stands on the worst 14, not on 3 or 4.
constexpr int kTimedRooms = 4;
constexpr std::chrono::duration<double> kTimedSeconds{3.0};

// The longest the timing thread sleeps on the probes' sockets at a time. A
// core left idle for longer is given back by the virtual machine, and waking
// it again takes a millisecond or more: the probes' acknowledgements then
// come late, ENet reads the jitter as congestion and throttles their
// streams (a tenth lost at 100 rooms with naps until the next send, 2 % with
// these).
constexpr long kNapUs = 100;

// Of the timed pairs' sends, the share that must arrive for the figures to
// stand: a room that loses more is not measured, it is broken.
constexpr double kMinDelivered = 0.95;

// range(0): rooms. range(1): 0 the server runs on a thread of its own (its
// CPU share gives rooms per core, latency includes waking it); 1 the timing
// thread also steps the server, busily (latency without wake-ups; the
// server's share is its time inside poll).
void BM_RoomsAt60Sends(benchmark::State& state) {
    const int rooms = int(state.range(0));
    const bool inlineServer = state.range(1) == 1;
    rooms::ServerConfig cfg;
    cfg.host = "127.0.0.1";
    cfg.maxRooms = std::size_t(rooms) + 10;
    cfg.maxClients = std::size_t(rooms) * 2 + 10;
    rooms::RoomServer server(cfg);
    if (!server.start()) return state.SkipWithError("server did not start");
    const Cores cores;
    pin(pthread_self(), cores.clients);
    // The next benchmark starts from all of them again.
    struct Unpin {
        ~Unpin() { pin(pthread_self(), processCpus()); }
    } unpin;
    std::atomic<bool> stop{false};
    std::atomic<bool> seated{false};
    // The server's own service loop, as the server binary runs it; in the
    // inline mode it seats the rooms and the timing thread takes over.
    std::atomic<pid_t> serverTid{0};
    std::thread serverThread([&] {
        serverTid = gettid();
        if (!inlineServer) return server.run(stop);
        while (!stop && !seated) server.poll(1);
    });
    if (!inlineServer) pin(serverThread.native_handle(), cores.server);

    std::vector<std::unique_ptr<Client>> clients;
    const std::size_t timed = std::size_t(std::min(rooms, kTimedRooms)) * 2;
    for (std::size_t i = 0; i < std::size_t(rooms) * 2; ++i)
        clients.push_back(std::make_unique<Client>(i < timed ? bench::makeProbeTransport() : nullptr));
    // Every seated client is serviced while the rest are seated, as a
    // player's game services its connection every frame: none goes silent
    // long enough for the server to drop it.
    std::atomic<std::size_t> seatedClients{0};
    std::atomic<bool> keeping{true};
    std::thread keeper([&] {
        while (keeping) {
            const std::size_t n = seatedClients;
            for (std::size_t i = 0; i < n; ++i) clients[i]->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    bool allSeated = true;
    for (int i = 0; i < rooms && allSeated; ++i) {
        allSeated = seatRoom(*clients[2 * i], *clients[2 * i + 1], i, server.port());
        seatedClients = std::size_t(2 * i + 2);
    }
    keeping = false;
    keeper.join();
    if (!allSeated) {
        stop = true;
        serverThread.join();
        return state.SkipWithError("a room could not be seated");
    }

    seated = true;
    if (inlineServer) {
        serverThread.join();
        serverThread = std::thread([] {});
    }
    std::vector<Client*> probes;
    std::vector<const bench::ProbeTransport*> sockets;
    for (std::size_t i = 0; i < timed; ++i) {
        probes.push_back(clients[i].get());
        sockets.push_back(clients[i]->probe);
    }
    std::vector<double> latencyUs;
    long sent = 0;
    std::uint64_t refusedTotal = 0;
    auto collect = [&] {
        for (Client* c : probes) {
            c->pump();
            for (auto& e : c->in)
                if (e.kind == TransportEventKind::Received)
                    if (std::int64_t s = stampOf(e.data)) latencyUs.push_back(double(nowNs() - s) / 1000.0);
        }
    };
    for (auto _ : state) {
        // The first rooms' pairs are timed by this thread, which sleeps on
        // their sockets between sends; the rest play from a few driver
        // threads. Every client sends and services its connection once a
        // frame, as a player's game does, and the players' frames fall
        // evenly across the 60th of a second (their games are not in
        // step): the server sees the steady flow of a full house, not all
        // its clients at once.
        std::atomic<bool> driving{true};
        std::vector<std::thread> drivers;
        const int threads = 3;
        const auto firstFrame = Clock::now();
        for (std::size_t i = 0; i < clients.size(); ++i)
            clients[i]->nextSend = firstFrame + std::chrono::duration_cast<Clock::duration>(
                                                    kFrame * double(i) / double(clients.size()));
        for (int k = 0; k < threads; ++k)
            drivers.emplace_back([&, k] {
                while (driving) {
                    const auto now = Clock::now();
                    for (std::size_t i = timed + std::size_t(k); i < clients.size(); i += threads) {
                        Client& c = *clients[i];
                        if (now < c.nextSend) continue;
                        c.nextSend += std::chrono::duration_cast<Clock::duration>(kFrame);
                        c.t->send(kStreamChannel, msg::stream(c.view, fighterBlock(0)), false);
                        c.pump();
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(250));
                }
            });
        const auto stats0 = server.stats();
        const double cpu0 = inlineServer ? 0.0 : threadCpuSeconds(serverThread.native_handle());
        const double serverWait0 = inlineServer ? 0.0 : runQueueSeconds(serverTid);
        const double timerWait0 = runQueueSeconds(gettid());
        double inPoll = 0.0;
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration_cast<Clock::duration>(kTimedSeconds);
        for (auto now = start; now < end; now = Clock::now()) {
            auto next = end;
            for (Client* c : probes) {
                if (now >= c->nextSend) {
                    c->nextSend += std::chrono::duration_cast<Clock::duration>(kFrame);
                    c->t->send(kStreamChannel, msg::stream(c->view, fighterBlock(nowNs())), false);
                    ++sent;
                    c->pump();
                }
                next = std::min(next, c->nextSend);
            }
            if (inlineServer) {
                const auto t0 = Clock::now();
                server.poll(0);
                inPoll += std::chrono::duration<double>(Clock::now() - t0).count();
            } else {
                const auto until = std::chrono::duration_cast<std::chrono::microseconds>(next - Clock::now());
                bench::waitForAny(sockets, std::clamp<long>(long(until.count()), 0, kNapUs));
            }
            collect();
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = inlineServer ? inPoll : threadCpuSeconds(serverThread.native_handle()) - cpu0;
        const double serverWait = inlineServer ? 0.0 : runQueueSeconds(serverTid) - serverWait0;
        const double timerWait = runQueueSeconds(gettid()) - timerWait0;
        const auto stats1 = server.stats();
        driving = false;
        for (auto& d : drivers) d.join();
        // What is still on its way at the end arrives in the next few
        // milliseconds; it is counted.
        const auto drain = Clock::now() + std::chrono::milliseconds(50);
        while (Clock::now() < drain) {
            if (inlineServer) server.poll(0);
            collect();
        }
        const double share = cpu / wall;
        const Percentiles p = percentiles(latencyUs);
        state.counters["server_cpu_share"] = share;
        // The share of the timed seconds the server thread, and the thread
        // timing the pairs, spent ready but waiting for their core.
        state.counters["server_runq_share"] = serverWait / wall;
        state.counters["timer_runq_share"] = timerWait / wall;
        state.counters["rooms_per_core"] = share > 0 ? rooms / share : 0;
        state.counters["p50_us"] = p.p50;
        state.counters["p99_us"] = p.p99;
        const double bytes = double((stats1.bytesIn - stats0.bytesIn) + (stats1.bytesOut - stats0.bytesOut));
        state.counters["match_bytes_per_s"] = bytes / rooms / wall;
        state.counters["msgs_in_per_s"] = double(stats1.messagesIn - stats0.messagesIn) / wall;
        // An honest house makes the server refuse nothing and drop no one.
        std::uint64_t refused = 0;
        for (std::size_t k = 0; k < stats1.refusals.size(); ++k)
            refused += stats1.refusals[k] - stats0.refusals[k];
        state.counters["server_refused"] = double(refused);
        refusedTotal += refused;
        state.counters["server_forged"] = double(stats1.forgedStreams - stats0.forgedStreams);
        state.counters["server_dropped"] = double(stats1.dropped - stats0.dropped);
    }
    stop = true;
    serverThread.join();
    const double delivered = double(latencyUs.size());
    state.counters["samples"] = delivered;
    state.counters["sent"] = double(sent);
    state.counters["lost"] = double(sent) - delivered;
    state.counters["server_pinned"] = cores.server.empty() ? 0.0 : 1.0;
    if (sent == 0 || delivered < kMinDelivered * double(sent)) {
        const std::string why = "the timed pairs got " + std::to_string(latencyUs.size()) + " of " +
                                std::to_string(sent) + " messages (the server refused " +
                                std::to_string(refusedTotal) + ")";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_RoomsAt60Sends)
    ->ArgNames({"rooms", "inline"})
    ->ArgsProduct({{1, 100, 250, 500}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Two ENet peers talking directly, no server: the floor of the loopback
// latency that the server's figures are measured against.
void BM_DirectPeerLatency(benchmark::State& state) {
    auto host = makeEnetHostTransport();
    if (!host->listen("127.0.0.1", 0, 4, 64 * 1024)) return state.SkipWithError("cannot listen");
    Client c(bench::makeProbeTransport());
    c.t->connect("127.0.0.1", host->port(), 3000);
    std::vector<TransportEvent> ev;
    std::uint32_t peer = 0;
    pumpUntil({&c}, [&] {
        ev.clear();
        host->poll(0, ev);
        for (auto& e : ev)
            if (e.kind == TransportEventKind::Connected) peer = e.peer;
        return c.connected && peer != 0;
    });
    std::vector<double> latencyUs;
    long sent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto next = start;
        while (Clock::now() - start < std::chrono::seconds(2)) {
            if (Clock::now() >= next) {
                next += std::chrono::duration_cast<Clock::duration>(kFrame);
                // The server's relay message, sent from the host side.
                Bytes m = msg::streamFrom(1, 1, nullptr, 0);
                ByteWriter w;
                writeValues(w, fighterBlock(nowNs()));
                m.insert(m.end(), w.bytes().begin(), w.bytes().end());
                host->send(peer, kStreamChannel, m, false);
                host->flush();
                ++sent;
            }
            // The timed side waits on its socket as in the rooms' figures.
            const auto until = std::chrono::duration_cast<std::chrono::microseconds>(next - Clock::now());
            bench::waitForAny({c.probe}, std::clamp<long>(long(until.count()), 0, kNapUs));
            c.pump();
            for (auto& e : c.in)
                if (e.kind == TransportEventKind::Received)
                    if (std::int64_t s = stampOf(e.data)) latencyUs.push_back(double(nowNs() - s) / 1000.0);
            ev.clear();
            host->poll(0, ev);
        }
    }
    const Percentiles p = percentiles(latencyUs);
    state.counters["p50_us"] = p.p50;
    state.counters["p99_us"] = p.p99;
    state.counters["samples"] = double(latencyUs.size());
    if (sent == 0 || double(latencyUs.size()) < kMinDelivered * double(sent) - 2)
        state.SkipWithError("the direct peers lost their messages");
}
BENCHMARK(BM_DirectPeerLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    processCpus();  // before anything is pinned
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
