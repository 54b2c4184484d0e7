#pragma once
// Per-address limits on connections, checked before a connection costs the
// server anything: attempts from one address come from a bucket that
// refills at a steady rate, and one address holds a bounded number of
// connections at a time. Some addresses may be left out: 127.0.0.1, where
// copies of the game on this machine and local tools connect from.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rh::rooms {

struct AddressLimits {
    double connectsPerSecond = 2.0;  // refill of the attempt bucket
    double connectBurst = 8.0;       // attempts in a row from a quiet address
    std::size_t connectionsPerAddress = 8;
    std::vector<std::string> exempt{"127.0.0.1"};
    // Addresses tracked at most; past it, new addresses go untracked (a flood
    // from forged addresses must not grow the table without end).
    std::size_t maxTracked = 65536;
};

class AddressGuard {
public:
    enum class Verdict { Admit, TooFast, TooMany };
    explicit AddressGuard(AddressLimits limits) : limits_(limits) {}

    Verdict admit(const std::string& address, std::uint64_t nowMs,
                  const std::function<std::size_t()>& openFromAddress);
    // Forgets addresses whose bucket has refilled.
    void prune(std::uint64_t nowMs);
    std::size_t tracked() const { return buckets_.size(); }
    const AddressLimits& limits() const { return limits_; }

private:
    struct Bucket {
        double tokens;
        std::uint64_t refillMs;
    };
    void refill(Bucket& b, std::uint64_t nowMs) const;
    AddressLimits limits_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace rh::rooms
