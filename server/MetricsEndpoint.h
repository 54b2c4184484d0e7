#pragma once
// The room server's figures over HTTP, for Prometheus and for the
// orchestrator that runs the servers: /metrics in the Prometheus text
// format, /health (200 while the server's loop turns, 503 once it has
// stalled) and /ready (200 while the server takes new rooms; 503 when it
// drains or is full, so that a matchmaker sends nobody new).
#include <cstdint>
#include <memory>
#include <string>

namespace rh::rooms {

class RoomServer;

class MetricsEndpoint {
public:
    // /health says "stalled" once update() has not run for stalledAfterMs.
    explicit MetricsEndpoint(std::uint64_t stalledAfterMs = 5000);
    ~MetricsEndpoint();
    MetricsEndpoint(const MetricsEndpoint&) = delete;
    MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;

    // bindAddress as "HOST:PORT" (port 0: any free port). False with the
    // reason in err. One endpoint per process.
    bool start(const std::string& bindAddress, std::string& err);
    int port() const;

    // Called from the server's own loop: copies its figures, and tells
    // /health that the loop still turns.
    void update(const RoomServer& server);

private:
    struct Figures;
    std::unique_ptr<Figures> figures_;
};

}  // namespace rh::rooms
