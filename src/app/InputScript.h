#pragma once
// Scripted input for headless runs and tests. One event a line:
//   FRAME down NAME     a button or key goes down before frame FRAME (1 = first frame)
//   FRAME up NAME       it goes up
//   FRAME axis NAME V   the named axis reads V from that frame on
// Blank lines and lines starting with # are ignored.
#include <string>
#include <vector>

namespace rh {
class Input;
}

namespace rh::app {

struct InputEvent {
    long frame = 0;
    enum class Kind { Down, Up, Axis } kind = Kind::Down;
    std::string name;
    float value = 0.0f;
};

class InputScript {
public:
    // False with a message naming the line on bad input.
    bool parse(const std::string& text, std::string& err);
    bool load(const std::string& path, std::string& err);
    // Feeds every event of this frame.
    void feed(long frame, Input& input);
    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace rh::app
