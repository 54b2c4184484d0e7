/*
 * Wraps a client transport so that its connection is serviced from a thread of its own, even while
 * the game is not polling. The thread polls the inner transport over and over and collects events
 * in a queue, which the game's poll empties. One mutex guards the inner transport and the queue,
 * so each call from the game may wait for a service pass to finish.
 */
#include "platform/net/BackgroundTransport.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace rh::net {

namespace {

// How often the thread services the connection when nothing else wakes it.
constexpr auto kServiceInterval = std::chrono::milliseconds(1);

class BackgroundTransport final : public ClientTransport {
public:
    explicit BackgroundTransport(std::unique_ptr<ClientTransport> inner) : inner_(std::move(inner)) {
        // Started in the constructor body, when all members the thread uses are already built.
        thread_ = std::thread([this] { run(); });
    }
    ~BackgroundTransport() override {
        // The thread must be joined before the members go away, since it uses them; destroying a
        // running std::thread would also end the program.
        stop_.store(true);
        thread_.join();
    }

    bool connect(const std::string& host, std::uint16_t port, std::uint32_t timeoutMs) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Events left from an earlier connection must not show up as events of the new one.
        queued_.clear();
        return inner_->connect(host, port, timeoutMs);
    }
    void send(std::uint8_t channel, const Bytes& data, bool reliable) override {
        std::lock_guard<std::mutex> lock(mutex_);
        inner_->send(channel, data, reliable);
    }
    void poll(std::vector<TransportEvent>& out) override {
        std::lock_guard<std::mutex> lock(mutex_);
        inner_->poll(queued_);  // and sends what the game queued this frame
        for (auto& e : queued_) out.push_back(std::move(e));
        queued_.clear();
    }
    void disconnect() override {
        std::lock_guard<std::mutex> lock(mutex_);
        inner_->disconnect();
    }
    std::uint32_t roundTripMs() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return inner_->roundTripMs();
    }
    std::uint32_t msSinceHeard() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return inner_->msSinceHeard();
    }

private:
    void run() {
        while (!stop_.load()) {
            {
                // The inner scope frees the lock before the sleep, so the game's calls are not
                // held up for the whole interval.
                std::lock_guard<std::mutex> lock(mutex_);
                inner_->poll(queued_);
            }
            std::this_thread::sleep_for(kServiceInterval);
        }
    }

    std::unique_ptr<ClientTransport> inner_;
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<TransportEvent> queued_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

std::unique_ptr<ClientTransport> makeBackgroundTransport(std::unique_ptr<ClientTransport> inner) {
    return std::make_unique<BackgroundTransport>(std::move(inner));
}

std::unique_ptr<ClientTransport> makeGameClientTransport() {
    return makeBackgroundTransport(makeEnetClientTransport());
}

}  // namespace rh::net
