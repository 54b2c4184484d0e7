#pragma once
// Scripted input for headless runs, QA runs and tests: one event a line.
//   FRAME down NAME           a button or key goes down before frame FRAME (1 = first frame)
//   FRAME up NAME             it goes up
//   FRAME axis NAME V         the named axis reads V from that frame on
//   FRAME press X Y [FINGER]  a finger (default 0, the mouse) touches the screen
//   FRAME drag X Y [FINGER]   it moves there
//   FRAME release X Y [FINGER] it lifts there
//   FRAME click PATH          press and release at the centre of the UI button
//                             whose object path is PATH (the rest of the line)
// X and Y are window pixels of the run's resolution, origin at the top-left
// corner. A line may start with @SCENE or @SCENE#N: FRAME then counts from
// the first frame of the N-th load of that scene in this run (N = 1 when
// left out), so "@OfflineFight#2 30 down J" presses J on the 30th frame of
// the second time the fight is loaded. Blank lines and lines starting with #
// are ignored. Two lines set the run itself, as a recording (--record) writes
// them; the command line's --seed and --fps win over them:
//   seed N                    the seed of the run's random numbers
//   fps F                     its fixed frame rate
//
// This file only reads and writes lines; ScriptPlayer plays them.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rh::app {

struct InputEvent {
    enum class Kind { Down, Up, Axis, Press, Drag, Release, Click };
    std::string scene;  // anchor scene; empty: frames count from the start of the run
    int sceneLoad = 1;  // which load of the anchor scene (1 = the first)
    long frame = 0;     // 1 = the first frame (of the run or of the anchor scene)
    Kind kind = Kind::Down;
    std::string name;          // key, button or axis name; for Click, the object path
    float value = 0.0f;        // axis value
    glm::vec2 position{0.0f};  // pointer lines, window pixels, origin top left
    int finger = 0;            // pointer lines
    int line = 0;              // line number in its script (0: not from a file)
};

// One line. Returns false with a message on bad input; true with `out` empty
// for a blank or comment line.
bool parseInputLine(const std::string& line, std::optional<InputEvent>& out, std::string& err);
// The line that parseInputLine reads back as the same event.
std::string formatInputLine(const InputEvent& e);

class InputScript {
public:
    // False with a message naming the line on bad input.
    bool parse(const std::string& text, std::string& err);
    bool load(const std::string& path, std::string& err);
    // In file order.
    const std::vector<InputEvent>& events() const { return events_; }
    const std::string& source() const { return source_; }
    const std::optional<std::uint64_t>& seed() const { return seed_; }
    const std::optional<float>& fps() const { return fps_; }

private:
    std::vector<InputEvent> events_;
    std::string source_;
    std::optional<std::uint64_t> seed_;
    std::optional<float> fps_;
};

}  // namespace rh::app
