/*
 * Serves a room server's figures to Prometheus and answers /health and /ready on the same HTTP
 * port. The server's loop calls update, which copies the stats into gauges and counters owned by
 * the registry and stores a few flags in the process-wide health state. The HTTP side reads only
 * those two: beginRequest answers its two paths from the flags and leaves other requests to the
 * exposer, which collects from the registry. No HTTP callback here touches the RoomServer.
 */
#include "MetricsEndpoint.h"

#include <CivetServer.h>
#include <prometheus/counter.h>
#include <prometheus/exposer.h>
#include <prometheus/gauge.h>
#include <prometheus/registry.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>

#include "RoomServer.h"

namespace rh::rooms {

namespace {

// The steady clock does not jump when the wall clock is set, but its zero point is arbitrary, so
// only differences between two readings mean anything.
std::uint64_t steadyMs() {
    using namespace std::chrono;
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// What /health and /ready answer from: civetweb's request callback has no
// user data, so it lives here, once per process.
struct HealthState {
    // Atomic because the server's loop writes these fields while civetweb's own threads read them.
    // Each is loaded separately, so one answer may mix values from two updates.
    std::atomic<std::uint64_t> lastUpdateMs{0};
    std::atomic<std::uint64_t> stalledAfterMs{5000};
    std::atomic<bool> draining{false};
    std::atomic<bool> full{false};
};
HealthState health;

// Any status but 200 gets the phrase "Service Unavailable", so only 200 and 503 fit here.
// Content-Length comes from strlen, so body must be null-terminated text.
int reply(mg_connection* conn, int status, const char* body) {
    mg_printf(
        conn,
        "HTTP/1.1 %d %s\r\nContent-Type: text/plain\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n%s",
        status, status == 200 ? "OK" : "Service Unavailable", std::strlen(body), body);
    // A non-zero return tells civetweb that the request has been answered, so it does not go on to
    // the exposer's handlers.
    return status;
}

int beginRequest(mg_connection* conn) {
    const mg_request_info* info = mg_get_request_info(conn);
    // A missing URI becomes an empty string, which matches neither path and spares strcmp a null
    // pointer.
    const char* uri = info && info->local_uri ? info->local_uri : "";
    if (std::strcmp(uri, "/health") == 0) {
        // The limit itself still passes: with 5000, an update 5000 ms ago gives "ok" and one 5001
        // ms ago gives "stalled".
        const bool stalled = steadyMs() - health.lastUpdateMs.load() > health.stalledAfterMs.load();
        return stalled ? reply(conn, 503, "stalled\n") : reply(conn, 200, "ok\n");
    }
    if (std::strcmp(uri, "/ready") == 0) {
        // Draining is tested first, so a server that is both draining and full answers "draining".
        if (health.draining.load()) return reply(conn, 503, "draining\n");
        if (health.full.load()) return reply(conn, 503, "full\n");
        return reply(conn, 200, "ready\n");
    }
    return 0;  // /metrics and the rest: the exposer's
}

}  // namespace

struct MetricsEndpoint::Figures {
    // The exposer keeps only a weak reference to what it collects from, so this pointer is what
    // keeps the metrics alive. The exposer is declared after it and therefore destroyed first.
    std::shared_ptr<prometheus::Registry> registry = std::make_shared<prometheus::Registry>();
    std::unique_ptr<prometheus::Exposer> exposer;
    CivetCallbacks callbacks;

    // The raw pointers here and below are not owned: each points into a family in the registry and
    // stays valid as long as the registry does.
    prometheus::Gauge* rooms = nullptr;
    prometheus::Gauge* roomsMax = nullptr;
    prometheus::Gauge* clients = nullptr;
    prometheus::Gauge* players = nullptr;
    prometheus::Gauge* draining = nullptr;
    prometheus::Gauge* held = nullptr;
    prometheus::Counter* messagesIn = nullptr;
    prometheus::Counter* messagesOut = nullptr;
    prometheus::Counter* bytesIn = nullptr;
    prometheus::Counter* bytesOut = nullptr;
    std::array<prometheus::Counter*, kRefusalKinds> refusals{};
    prometheus::Family<prometheus::Counter>* drops = nullptr;
    std::map<std::string, prometheus::Counter*> dropsByReason;

    // What the counters hold already: updates add the difference.
    ServerStats exported;

    Figures() {
        using namespace prometheus;
        // Registers a family and returns its single gauge, which carries no labels.
        auto gauges = [&](const char* name, const char* help) -> Gauge& {
            return BuildGauge().Name(name).Help(help).Register(*registry).Add({});
        };
        rooms = &gauges("roundhouse_rooms", "Rooms open on this server");
        roomsMax = &gauges("roundhouse_rooms_max", "Rooms this server holds at most");
        clients = &gauges("roundhouse_clients", "Connected clients, in the lobby or in rooms");
        players = &gauges("roundhouse_players_in_rooms", "Active players in rooms");
        draining = &gauges("roundhouse_draining", "1 while the server drains: no new rooms");
        held = &gauges("roundhouse_held_bytes", "Received data held for clients, waiting for delivery");
        auto& messages = BuildCounter()
                             .Name("roundhouse_messages_total")
                             .Help("Room protocol messages, by direction")
                             .Register(*registry);
        messagesIn = &messages.Add({{"direction", "in"}});
        messagesOut = &messages.Add({{"direction", "out"}});
        auto& bytes = BuildCounter()
                          .Name("roundhouse_bytes_total")
                          .Help("Bytes of room protocol messages, by direction")
                          .Register(*registry);
        bytesIn = &bytes.Add({{"direction", "in"}});
        bytesOut = &bytes.Add({{"direction", "out"}});
        auto& refused = BuildCounter()
                            .Name("roundhouse_refusals_total")
                            .Help("Requests and connections refused, by kind")
                            .Register(*registry);
        // Every kind gets its counter up front, so a kind that has never occurred is exported as 0
        // instead of being absent.
        for (std::size_t k = 0; k < kRefusalKinds; ++k)
            refusals[k] = &refused.Add({{"kind", refusalName(Refusal(k))}});
        // Only the family is made here, since the reasons are not known yet. update adds a counter
        // when a reason first appears.
        drops = &BuildCounter()
                     .Name("roundhouse_drops_total")
                     .Help("Clients dropped for breaking the protocol, by reason")
                     .Register(*registry);
    }
};

// The threshold goes into the process-wide state, so constructing a second endpoint would change
// it for the first as well.
MetricsEndpoint::MetricsEndpoint(std::uint64_t stalledAfterMs) : figures_(std::make_unique<Figures>()) {
    health.stalledAfterMs = stalledAfterMs;
}
// Defined here because unique_ptr needs the complete Figures type to delete it, and the header
// only declares it.
MetricsEndpoint::~MetricsEndpoint() = default;

bool MetricsEndpoint::start(const std::string& bindAddress, std::string& err) {
    // Must be set before the exposer is built, because its constructor takes the callbacks and
    // starts the HTTP server.
    figures_->callbacks.begin_request = &beginRequest;
    // Counts as a first sign of life: without it /health would measure from 0 and could report a
    // stall before the loop has run once.
    health.lastUpdateMs = steadyMs();
    try {
        // The second argument is the number of HTTP threads. The constructor throws when it cannot
        // listen; the exposer then stays null and port() keeps returning 0.
        figures_->exposer = std::make_unique<prometheus::Exposer>(bindAddress, 2, &figures_->callbacks);
    } catch (const std::exception& e) {
        err = "cannot serve metrics on " + bindAddress + ": " + e.what();
        return false;
    }
    figures_->exposer->RegisterCollectable(figures_->registry);
    return true;
}

int MetricsEndpoint::port() const {
    if (!figures_->exposer) return 0;
    const auto ports = figures_->exposer->GetListeningPorts();
    return ports.empty() ? 0 : ports[0];
}

void MetricsEndpoint::update(const RoomServer& server) {
    Figures& f = *figures_;
    const ServerStats& s = server.stats();
    f.rooms->Set(double(server.roomCount()));
    f.roomsMax->Set(double(server.maxRooms()));
    f.clients->Set(double(server.clientCount()));
    f.players->Set(double(server.playersInRooms()));
    f.draining->Set(server.draining() ? 1.0 : 0.0);
    f.held->Set(double(server.heldBytes()));
    // Prometheus counters only go up, so just the growth is added: from 100 to 130 adds 30. If the
    // source falls to 20, nothing is added and counting resumes from 20.
    auto add = [](prometheus::Counter* c, std::uint64_t now, std::uint64_t& before) {
        if (now > before) c->Increment(double(now - before));
        before = now;
    };
    add(f.messagesIn, s.messagesIn, f.exported.messagesIn);
    add(f.messagesOut, s.messagesOut, f.exported.messagesOut);
    add(f.bytesIn, s.bytesIn, f.exported.bytesIn);
    add(f.bytesOut, s.bytesOut, f.exported.bytesOut);
    for (std::size_t k = 0; k < kRefusalKinds; ++k) add(f.refusals[k], s.refusals[k], f.exported.refusals[k]);
    for (const auto& [reason, count] : s.dropsByReason) {
        auto it = f.dropsByReason.find(reason);
        if (it == f.dropsByReason.end())
            it = f.dropsByReason.emplace(reason, &f.drops->Add({{"reason", reason}})).first;
        // A reason seen for the first time starts from 0 in the exported map, so its whole count
        // is added at once.
        add(it->second, count, f.exported.dropsByReason[reason]);
    }
    health.draining = server.draining();
    // Reaching the maximum already counts as full: with 4 rooms at most, the fourth turns /ready
    // to 503.
    health.full = server.roomCount() >= server.maxRooms();
    health.lastUpdateMs = steadyMs();
}

}  // namespace rh::rooms
