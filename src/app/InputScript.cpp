/*
 * Converts between input script text and events, in both directions. A script is split into
 * bounded lines; each is offered first to runLine, which takes the seed and the frame rate, and
 * what it leaves goes to parseInputLine, which yields an event, nothing or an error. Parsing stops
 * at the first bad line. formatInputLine goes the other way and leaves out values the parser fills
 * in by default, so the two must change together.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/BoundedFile.h"
#include "platform/core/LoadLimits.h"

namespace rh::app {

namespace {

// The number must use up the whole word: "12x" stops after two characters and is refused. stol
// throws on a word without digits and on one too large for a long, and both end as false.
bool readWhole(const std::string& s, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Finite only: a NaN or an infinity would spread into the fighter's direction and speed.
bool readFloat(const std::string& s, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

// Carriage returns count as blanks, so a path from a file with Windows line ends doesn't keep one
// at its end. Text of blanks alone gives an empty string.
std::string trimmed(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "@Name" or "@Name#N".
bool readAnchor(const std::string& word, InputEvent& e, std::string& err) {
    std::string body = word.substr(1);
    // The last '#' splits the word, so a scene name may hold one itself: "@A#B#2" is the second
    // load of "A#B". "@A#B" fails, since "B" is no number.
    auto hash = body.rfind('#');
    if (hash != std::string::npos) {
        long n = 0;
        if (!readWhole(body.substr(hash + 1), n) || n < 1) {
            err = "'" + word + "': the load after # must be a number from 1";
            return false;
        }
        e.sceneLoad = int(n);
        body = body.substr(0, hash);
    }
    if (body.empty()) {
        err = "'" + word + "': @ needs a scene name";
        return false;
    }
    e.scene = body;
    return true;
}

// These words must stay the same as those parseInputLine compares against, or a formatted line
// would not read back. The "?" is reached only by a value outside the enum.
const char* kindWord(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Axis:
            return "axis";
        case InputEvent::Kind::Press:
            return "press";
        case InputEvent::Kind::Drag:
            return "drag";
        case InputEvent::Kind::Release:
            return "release";
        case InputEvent::Kind::Click:
            return "click";
    }
    return "?";
}

}  // namespace

bool parseInputLine(const std::string& line, std::optional<InputEvent>& out, std::string& err) {
    // The result is emptied first and filled only once the whole line has passed, so a caller
    // never sees a half-read event after an error.
    out.reset();
    std::istringstream ls(line);
    std::string first;
    if (!(ls >> first) || first[0] == '#') return true;
    InputEvent e;
    if (first[0] == '@') {
        // The next word read overwrites first, so the anchor is copied for the error message.
        const std::string anchor = first;
        if (!readAnchor(anchor, e, err)) return false;
        if (!(ls >> first)) {
            err = "expected a frame after " + anchor;
            return false;
        }
    }
    if (!readWhole(first, e.frame) || e.frame < 1) {
        err = "frame must be a number from 1";
        return false;
    }
    std::string kind;
    if (!(ls >> kind)) {
        err = "expected FRAME down|up|axis|press|drag|release|click ...";
        return false;
    }
    if (kind == "click") {
        e.kind = InputEvent::Kind::Click;
        // A click takes the rest of the line as it stands, because an object path may hold spaces.
        // Only the blanks around it are cut, and there can be no extra word to check for, hence
        // the early return.
        std::string rest;
        std::getline(ls, rest);
        e.name = trimmed(rest);
        if (e.name.empty()) {
            err = "click needs a button's object path";
            return false;
        }
        out = std::move(e);
        return true;
    }
    if (kind == "press" || kind == "drag" || kind == "release") {
        e.kind = kind == "press"  ? InputEvent::Kind::Press
                 : kind == "drag" ? InputEvent::Kind::Drag
                                  : InputEvent::Kind::Release;
        std::string xs, ys, fs;
        if (!(ls >> xs >> ys) || !readFloat(xs, e.position.x) || !readFloat(ys, e.position.y)) {
            err = kind + " needs X Y in window pixels (finite numbers)";
            return false;
        }
        // The finger is optional: "5 press 10 20" finds no further word and keeps finger 0. A word
        // that is there has to be a valid finger; it is not passed over as something else.
        if (ls >> fs) {
            long f = 0;
            if (!readWhole(fs, f) || f < 0 || f > 63) {
                err = "finger must be a number from 0 to 63, not '" + fs + "'";
                return false;
            }
            e.finger = int(f);
        }
    } else if (kind == "down" || kind == "up" || kind == "axis") {
        e.kind = kind == "down" ? InputEvent::Kind::Down
                 : kind == "up" ? InputEvent::Kind::Up
                                : InputEvent::Kind::Axis;
        if (!(ls >> e.name)) {
            err = "expected FRAME " + kind + " NAME";
            return false;
        }
        if (e.kind == InputEvent::Kind::Axis) {
            std::string v;
            if (!(ls >> v) || !readFloat(v, e.value)) {
                err = "axis needs a value (a finite number)";
                return false;
            }
        }
    } else {
        err = "unknown event '" + kind + "'";
        return false;
    }
    // Leftover words are an error, so a slip does not pass unnoticed: "5 down J K" is refused with
    // "unexpected 'K'". This also means that key and axis names can't contain spaces.
    std::string extra;
    if (ls >> extra) {
        err = "unexpected '" + extra + "'";
        return false;
    }
    out = std::move(e);
    return true;
}

namespace {
// The shortest text that reads back as the same float, so a recording replays exactly.
std::string exact(float v) {
    // The shortest form of a float, sign and exponent included, takes well under 32 characters, so
    // the conversion can't run out of room and its error code needs no check.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string formatInputLine(const InputEvent& e) {
    std::ostringstream o;
    if (!e.scene.empty()) {
        o << '@' << e.scene;
        // A name with a '#' of its own needs the load written out, or it
        // would read back as a name cut at that '#'.
        if (e.sceneLoad != 1 || e.scene.find('#') != std::string::npos) o << '#' << e.sceneLoad;
        o << ' ';
    }
    o << e.frame << ' ' << kindWord(e.kind);
    switch (e.kind) {
        case InputEvent::Kind::Down:
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Click:
            o << ' ' << e.name;
            break;
        case InputEvent::Kind::Axis:
            o << ' ' << e.name << ' ' << exact(e.value);
            break;
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Drag:
        case InputEvent::Kind::Release:
            o << ' ' << exact(e.position.x) << ' ' << exact(e.position.y);
            // Finger 0 is what the parser assumes when none is given, so it is left out.
            if (e.finger != 0) o << ' ' << e.finger;
            break;
    }
    return o.str();
}

namespace {
// "seed N" or "fps F": true when the line is one (err set when it is bad).
bool runLine(const std::string& line, std::optional<std::uint64_t>& seed, std::optional<float>& fps,
             std::string& err) {
    std::istringstream in(line);
    std::string word, value, extra;
    // False hands the line on to parseInputLine, which also deals with blank lines and comments.
    if (!(in >> word) || (word != "seed" && word != "fps")) return false;
    // Exactly one value may follow the word: both "seed" alone and "seed 1 2" end here.
    if (!(in >> value) || (in >> extra)) {
        err = "expected '" + word + " VALUE'";
        return true;
    }
    const char* end = value.data() + value.size();
    if (word == "seed") {
        std::uint64_t v = 0;
        // Reading into an unsigned type refuses a minus sign, and the end check refuses a tail
        // such as in "12x". On an error the seed stays as it was.
        auto r = std::from_chars(value.data(), end, v);
        if (r.ec != std::errc() || r.ptr != end)
            err = "seed must be a whole number from 0";
        else
            seed = v;
    } else {
        float v = 0;
        // The range test is written as a negated "inside", because from_chars accepts "nan" and
        // comparisons with NaN are false: a plain "v < 1 or v > 1000" would let it through.
        auto r = std::from_chars(value.data(), end, v);
        if (r.ec != std::errc() || r.ptr != end || !(v >= 1.0f && v <= 1000.0f))
            err = "fps must be a number from 1 to 1000";
        else
            fps = v;
    }
    return true;
}
}  // namespace

// Starts from nothing, so one object can parse several texts in turn. When a line fails, the
// events before it stay in the list; use them only after a true result. If seed or fps is given
// twice, the later line wins.
bool InputScript::parse(const std::string& text, std::string& err) {
    events_.clear();
    seed_.reset();
    fps_.reset();
    std::vector<std::string> lines;
    if (!splitBoundedLines(text, limits::kMaxInputScriptLineBytes, limits::kMaxInputScriptLines, lines, err))
        return false;
    int lineNo = 0;
    for (const std::string& line : lines) {
        // Blank lines and comments are counted too, so the number in a message matches the line in
        // the file.
        ++lineNo;
        std::optional<InputEvent> e;
        std::string why;
        // True means only that the line was a seed or fps line; whether it was good shows in why
        // being empty.
        if (runLine(line, seed_, fps_, why)) {
            if (!why.empty()) {
                err = "line " + std::to_string(lineNo) + ": " + why;
                return false;
            }
            continue;
        }
        if (!parseInputLine(line, e, why)) {
            err = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        if (!e) continue;
        e->line = lineNo;
        events_.push_back(std::move(*e));
    }
    return true;
}

bool InputScript::load(const std::string& path, std::string& err) {
    std::string text;
    if (!readBoundedFile(path, limits::kMaxInputScriptBytes, text, err)) return false;
    if (!parse(text, err)) {
        err = path + ": " + err;
        return false;
    }
    source_ = path;
    return true;
}

}  // namespace rh::app
