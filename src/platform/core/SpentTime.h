#pragma once
// The time an engine system spends in its hooks, kept only while switched
// on (a benchmark weighing one part of the frame against the whole, the
// frame-time overlay): off, a hook pays one test of a flag. CPU time of
// this thread by default; wall time for work that waits (a GPU driver).
#include <time.h>

namespace rh {

class SpentTime {
public:
    explicit SpentTime(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) : clock_(clock) {}
    void setOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    double seconds() const { return seconds_; }

    // Counts the time from its making to its end.
    class Scope {
    public:
        explicit Scope(SpentTime& t) : t_(t.on_ ? &t : nullptr) {
            if (t_) start_ = t_->now();
        }
        ~Scope() {
            if (t_) t_->seconds_ += t_->now() - start_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SpentTime* t_;
        double start_ = 0.0;
    };

private:
    double now() const {
        timespec ts;
        clock_gettime(clock_, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    clockid_t clock_;
    bool on_ = false;
    double seconds_ = 0.0;
};

}  // namespace rh
