#pragma once
// The CPU time of this thread an engine system spends in its hooks, kept
// only while switched on (a benchmark weighing one part of the frame
// against the whole): off, a hook pays one test of a flag.
#include <time.h>

namespace rh {

class SpentTime {
public:
    void setOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    double seconds() const { return seconds_; }

    // Counts the time from its making to its end.
    class Scope {
    public:
        explicit Scope(SpentTime& t) : t_(t.on_ ? &t : nullptr) {
            if (t_) start_ = now();
        }
        ~Scope() {
            if (t_) t_->seconds_ += now() - start_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SpentTime* t_;
        double start_ = 0.0;
    };

private:
    static double now() {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    bool on_ = false;
    double seconds_ = 0.0;
};

}  // namespace rh
