#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/input/Input.h"

namespace rh::app {

bool InputScript::parse(const std::string& text, std::string& err) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first) || first[0] == '#') continue;
        InputEvent e;
        std::string kind;
        try {
            std::size_t used = 0;
            e.frame = std::stol(first, &used);
            if (used != first.size() || e.frame < 1) throw std::invalid_argument("frame");
        } catch (const std::exception&) {
            err = "line " + std::to_string(lineNo) + ": frame must be a number from 1";
            return false;
        }
        if (!(ls >> kind >> e.name)) {
            err = "line " + std::to_string(lineNo) + ": expected FRAME down|up|axis NAME";
            return false;
        }
        if (kind == "down") e.kind = InputEvent::Kind::Down;
        else if (kind == "up") e.kind = InputEvent::Kind::Up;
        else if (kind == "axis") {
            e.kind = InputEvent::Kind::Axis;
            if (!(ls >> e.value)) {
                err = "line " + std::to_string(lineNo) + ": axis needs a value";
                return false;
            }
        } else {
            err = "line " + std::to_string(lineNo) + ": unknown event '" + kind + "'";
            return false;
        }
        std::string extra;
        if (ls >> extra) {
            err = "line " + std::to_string(lineNo) + ": unexpected '" + extra + "'";
            return false;
        }
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = path + ": cannot open";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parse(ss.str(), err)) {
        err = path + ": " + err;
        return false;
    }
    return true;
}

void InputScript::feed(long frame, Input& input) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const auto& e = events_[next_++];
        switch (e.kind) {
            case InputEvent::Kind::Down: input.keyDown(e.name); break;
            case InputEvent::Kind::Up: input.keyUp(e.name); break;
            case InputEvent::Kind::Axis: input.setRawAxis(e.name, e.value); break;
        }
    }
}

}  // namespace rh::app
