#include "AddressGuard.h"

#include <algorithm>

namespace rh::rooms {

void AddressGuard::refill(Bucket& b, std::uint64_t nowMs) const {
    if (nowMs > b.refillMs)
        b.tokens = std::min(limits_.connectBurst,
                            b.tokens + double(nowMs - b.refillMs) * limits_.connectsPerSecond / 1000.0);
    b.refillMs = nowMs;
}

AddressGuard::Verdict AddressGuard::admit(const std::string& address, std::uint64_t nowMs,
                                          const std::function<std::size_t()>& openFromAddress) {
    if (std::find(limits_.exempt.begin(), limits_.exempt.end(), address) != limits_.exempt.end())
        return Verdict::Admit;
    auto it = buckets_.find(address);
    if (it == buckets_.end()) {
        if (buckets_.size() >= limits_.maxTracked) prune(nowMs);
        if (buckets_.size() >= limits_.maxTracked) return Verdict::Admit;
        it = buckets_.emplace(address, Bucket{limits_.connectBurst, nowMs}).first;
    }
    Bucket& b = it->second;
    refill(b, nowMs);
    if (b.tokens < 1.0) return Verdict::TooFast;
    // Every attempt costs a token, the refused ones too: a flood at the
    // connection cap soon meets the cheaper rate check.
    b.tokens -= 1.0;
    // Attempts still under way count among the address's connections, so the
    // cap holds for finished and unfinished ones alike.
    if (openFromAddress && openFromAddress() >= limits_.connectionsPerAddress) return Verdict::TooMany;
    return Verdict::Admit;
}

void AddressGuard::prune(std::uint64_t nowMs) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        refill(it->second, nowMs);
        if (it->second.tokens >= limits_.connectBurst)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

}  // namespace rh::rooms
