#pragma once
// Loads the game's own animation controllers and clips once for the tests,
// and drives an Animator frame by frame the way a component would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ControllerLoader.h"

namespace rh::anim::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Shipped {
    ClipLibrary clips;
    std::shared_ptr<const ControllerDef> fighter, spectator, bars;
    std::string error;

    static Shipped& get() {
        static Shipped s;
        return s;
    }

private:
    Shipped() {
        fighter = load("fighter");
        spectator = load("crowd");
        bars = load("cinematic_bars");
    }
    std::shared_ptr<const ControllerDef> load(const std::string& name) {
        ControllerResult r = loadControllerByName(name, clips);
        if (!r) {
            error += r.error() + "\n";
            return nullptr;
        }
        return r.value();
    }
};

// A fired event as the test sees it.
struct Seen {
    std::string function;
    float time;  // seconds since the run started
    float floatArg;
    int intArg;
};

// An Animator on the reference skeleton, stepped at 60 frames per second,
// recording events, root motion and the state per frame.
class AnimRun {
public:
    explicit AnimRun(std::shared_ptr<const ControllerDef> def)
        : skeleton_(makeHumanSkeleton(BodyProportions{})), animator_(std::move(def), skeleton_) {}

    Animator& animator() { return animator_; }
    float time() const { return time_; }
    const std::vector<Seen>& events() const { return events_; }
    const glm::vec3& travelled() const { return travelled_; }
    std::string state() const { return std::string(animator_.currentState().name); }
    float param(const char* name) const { return animator_.getFloat(name); }

    void step() {
        animator_.update(kFrame);
        time_ += kFrame;
        travelled_ += animator_.rootMotion().translation;
        for (const FiredEvent& e : animator_.events())
            events_.push_back({e.event->function, time_, e.event->floatArgument(), e.event->intArgument()});
    }
    void steps(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) step();
    }
    // Steps until pred() holds or the time limit passes; true if it held.
    template <class Pred>
    bool stepUntil(float limitSeconds, Pred pred) {
        const float end = time_ + limitSeconds;
        while (time_ < end) {
            step();
            if (pred()) return true;
        }
        return false;
    }

private:
    Skeleton skeleton_;
    Animator animator_;
    float time_ = 0;
    glm::vec3 travelled_{0};
    std::vector<Seen> events_;
};

}  // namespace rh::anim::testing
