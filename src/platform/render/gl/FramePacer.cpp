/*
 * Delays the caller to a grid of deadlines one interval apart.
 */
#include "platform/render/gl/FramePacer.h"

#include <thread>

namespace rh::render {

FramePacer::FramePacer(double refreshHz)
    : interval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0.0 ? refreshHz : kFallbackHz)))) {}

void FramePacer::frameShown() {
    const Clock::time_point now = Clock::now();
    if (next_ == Clock::time_point{} || now >= next_) {
        next_ = now + interval_;
        return;
    }
    std::this_thread::sleep_until(next_);
    // Counts from the deadline, not from waking, so oversleep does not add up.
    next_ += interval_;
}

}  // namespace rh::render
