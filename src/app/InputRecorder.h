#pragma once
// Writes what a run received as an input script that replays it: the seed,
// the frame rate, and every input event on the frame it reached the game
// (keys and axes from any backend, pointer lines and clicks). Replaying the
// file headless with --input-script plays the same run again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/core/LoadLimits.h"

namespace rh {
class Input;
}

namespace rh::app {

class InputRecorder {
public:
    InputRecorder(std::uint64_t seed, float fps) : seed_(seed), fps_(fps) {}
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Hears every key and axis that reaches `input`.
    void listenTo(Input& input);
    // The frame that events arriving from now on reach (set after each frame).
    void setNextFrame(long frame) { next_ = frame; }
    // A pointer line (X and Y in the run's window pixels) or a click. A
    // recording holds as many lines as a script may: past that it keeps
    // what it has (one warning), so the file still replays.
    void add(InputEvent e);
    static constexpr std::size_t kMaxEvents = limits::kMaxInputScriptLines - 3;
    std::size_t size() const { return events_.size(); }

    // While paused nothing is kept (a replay feeds what was kept before).
    void setPaused(bool on) { paused_ = on; }
    const std::vector<InputEvent>& events() const { return events_; }
    // Events that nobody will write or replay again (a run not saved with
    // --record keeps only its last fight's); the recording fills no further.
    void forgetBefore(std::size_t index);
    // Events came after the recording was full and were not kept.
    bool full() const { return full_; }
    long nextFrame() const { return next_; }

    std::string text() const;
    bool save(const std::string& path, std::string& err) const;

private:
    std::uint64_t seed_;
    float fps_;
    long next_ = 1;
    bool paused_ = false;
    std::vector<InputEvent> events_;
    Input* input_ = nullptr;
    bool full_ = false;
};

}  // namespace rh::app
