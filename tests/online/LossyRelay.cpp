/*
 * Passes UDP datagrams between game clients and a room server, losing a share of them and holding
 * back the rest. One thread does all the forwarding and keeps the address maps and the queue to
 * itself; callers reach it while it runs only through the atomic flags and counters. Each client
 * address gets an upstream socket of its own, and what the server sends to that socket goes back
 * to that client from the listening one. Both directions share one loss test and one queue.
 */
#include "LossyRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace rh::online::test {

namespace {
using Clock = std::chrono::steady_clock;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int udpSocket(std::uint16_t port) {
    int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = loopback(port);
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("relay: bind");
    return s;
}

// The socket is kept along with the target because the receiver sees its address as the sender:
// the server must see the client's upstream socket, the client the listening one.
struct Pending {
    Clock::time_point due;
    int socket;
    sockaddr_in to;
    std::vector<std::uint8_t> data;
};
}  // namespace

LossyRelay::LossyRelay(std::uint16_t serverPort, double lossShare, int delayMs, unsigned seed)
    : serverPort_(serverPort), loss_(lossShare), delayMs_(delayMs), seed_(seed) {
    // Bound and its port read before the thread starts, so port() holds as soon as the constructor
    // returns.
    listen_ = udpSocket(0);
    sockaddr_in a{};
    socklen_t n = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

LossyRelay::~LossyRelay() {
    // The loop sees this within about one poll timeout of 2 ms. The listening socket is closed
    // only after the join, as the thread uses it until then; datagrams still queued are not sent.
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

void LossyRelay::run() {
    std::mt19937 rng(seed_);
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    // One upstream socket per client, so the server tells the clients apart.
    std::map<std::uint64_t, int> upstreamOf;
    std::map<int, sockaddr_in> clientOf;
    // Every datagram waits equally long, so the queue is in order of due time and a look at the
    // front is enough. A delay that varied would break this.
    std::deque<Pending> queue;
    const sockaddr_in server = loopback(serverPort_);
    std::vector<std::uint8_t> buf(65536);
    while (!stop_) {
        // Built anew each round, because a new client adds a socket. The short poll timeout also
        // keeps delayed datagrams from going out much after they are due.
        std::vector<pollfd> fds{{listen_, POLLIN, 0}};
        for (auto& [s, c] : clientOf) fds.push_back({s, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 2);
        for (auto& f : fds) {
            if (!(f.revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t n = sizeof from;
            const ssize_t got =
                ::recvfrom(f.fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &n);
            if (got <= 0) continue;
            Pending p;
            p.data.assign(buf.begin(), buf.begin() + got);
            if (f.fd == listen_) {
                // The address takes the upper bits and the port the lower 16, so two clients on
                // one address stay apart. Both stay in network byte order, as the key is only
                // compared.
                const std::uint64_t key = (std::uint64_t(from.sin_addr.s_addr) << 16) | from.sin_port;
                auto it = upstreamOf.find(key);
                if (it == upstreamOf.end()) {
                    const int up = udpSocket(0);
                    it = upstreamOf.emplace(key, up).first;
                    clientOf[up] = from;
                }
                p.socket = it->second;
                p.to = server;
            } else {
                p.socket = listen_;
                p.to = clientOf[f.fd];
            }
            // coin gives values from 0 up to but not including 1, so a loss of 0 drops nothing. At
            // 0.2 about one in five is lost each way, and a request with its reply gets through
            // about 0.8 * 0.8 = 64 % of the time.
            if (cut_ || coin(rng) < loss_) {
                ++dropped_;
                continue;
            }
            // The delay counts once in each direction: 150 ms here makes 300 ms for a round trip.
            p.due = Clock::now() + std::chrono::milliseconds(delayMs_);
            queue.push_back(std::move(p));
        }
        const auto now = Clock::now();
        while (!queue.empty() && queue.front().due <= now) {
            Pending& p = queue.front();
            ::sendto(p.socket, p.data.data(), p.data.size(), 0, reinterpret_cast<sockaddr*>(&p.to),
                     sizeof p.to);
            ++forwarded_;
            queue.pop_front();
        }
    }
    for (auto& [s, c] : clientOf) ::close(s);
}

}  // namespace rh::online::test
