#pragma once
// A UDP relay between game clients and a room server that drops a share of
// the datagrams and delays the rest, each way, like a poor network.
#include <atomic>
#include <cstdint>
#include <thread>

namespace rh::online::test {

class LossyRelay {
public:
    // Listens on a free loopback port and forwards to serverPort.
    LossyRelay(std::uint16_t serverPort, double lossShare, int delayMs, unsigned seed);
    ~LossyRelay();
    std::uint16_t port() const { return port_; }
    std::uint64_t dropped() const { return dropped_; }
    std::uint64_t forwarded() const { return forwarded_; }
    // Cut: every datagram is dropped each way, as when a device loses its network.
    void cut(bool on) { cut_ = on; }

private:
    void run();
    std::uint16_t serverPort_;
    double loss_;
    int delayMs_;
    unsigned seed_;
    int listen_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::atomic<std::uint64_t> dropped_{0}, forwarded_{0};
    std::thread thread_;
};

}  // namespace rh::online::test
