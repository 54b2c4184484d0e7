/*
 * Owns a coroutine frame through a move-only handle, with a promise that carries the latest wait
 * request. Each co_await on WaitSeconds or NextFrame writes that request into the promise and
 * suspends. Whoever holds the handle reads the request and decides when to resume, since nothing
 * here counts time.
 */
#pragma once
// Timed sequences: routines that run over several frames, written as
// coroutines that co_await waitSeconds(s) (game time) or nextFrame().
#include <coroutine>
#include <exception>
#include <utility>

namespace rh {

class Sequence {
public:
    struct promise_type {
        double waitSeconds = 0.0;  // requested by the current suspension
        bool waitFrame = false;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body does not start until the first resume, so a new Sequence has no wait request
        // yet.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so that done() can still query it
        // and reset() can destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            // Destroys the frame held so far, which would leak if the handle were simply
            // overwritten.
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        // Both fields are written so that no request from an earlier NextFrame is left over.
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitSeconds = 0.0;
        h.promise().waitFrame = true;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double s) { return WaitSeconds{s}; }
inline NextFrame nextFrame() { return NextFrame{}; }

}  // namespace rh
