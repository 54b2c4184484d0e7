/*
 * Collects input events in memory, stamps each with a frame number and writes them out as script
 * text. Raw key and axis events come through the listener, others through direct calls to add;
 * both meet in add, where pause, size cap and stamp are applied. The stamp is the frame last set,
 * so the caller must move it on before the next frame's events arrive.
 */
#include "app/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace rh::app {

// The listener holds a bare pointer to this recorder, so it must come off before the recorder
// goes; the Input has to be still alive here.
InputRecorder::~InputRecorder() {
    if (input_) input_->setRawListener(nullptr);
}

void InputRecorder::listenTo(Input& input) {
    input_ = &input;
    input.setRawListener([this](const Input::RawEvent& raw) {
        InputEvent e;
        e.kind = raw.kind == Input::RawEvent::Kind::Down ? InputEvent::Kind::Down
                 : raw.kind == Input::RawEvent::Kind::Up ? InputEvent::Kind::Up
                                                         : InputEvent::Kind::Axis;
        e.name = raw.name;
        e.value = raw.value;
        add(std::move(e));
    });
}

void InputRecorder::add(InputEvent e) {
    if (paused_) return;
    if (events_.size() >= kMaxEvents) {
        if (!full_)
            logWarning("the recording is full (" + std::to_string(kMaxEvents) +
                       " events); what follows is not recorded");
        full_ = true;
        return;
    }
    // Frames count from the start of the run: a replay needs no anchors.
    e.scene.clear();
    e.sceneLoad = 1;
    e.frame = next_;
    events_.push_back(std::move(e));
}

// Later events move down to the front, so an index the caller kept from before no longer fits.
// Clearing the flag lets a later overflow warn again.
void InputRecorder::forgetBefore(std::size_t index) {
    index = std::min(index, events_.size());
    events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(index));
    full_ = false;
}

std::string InputRecorder::text() const {
    char fps[32];
    auto r = std::to_chars(fps, fps + sizeof fps, fps_);
    std::string out = "# recorded by roundhouse --record: replay with --headless --input-script FILE\n";
    out += "seed " + std::to_string(seed_) + "\n";
    out += "fps " + std::string(fps, r.ptr) + "\n";
    for (const auto& e : events_) out += formatInputLine(e) + "\n";
    return out;
}

bool InputRecorder::save(const std::string& path, std::string& err) const {
    std::ofstream out(path, std::ios::trunc);
    // The flush brings a failed write to light here; left to the stream's destructor, the error
    // would be lost.
    if (!(out << text()) || !out.flush()) {
        err = "cannot write the recording " + path;
        return false;
    }
    return true;
}

}  // namespace rh::app
