#pragma once
// Runtime of one animation controller: parameters, the base layer's state
// machine with cross-fades, and per update the blended local pose, the events
// passed, the root-motion delta and the curve-driven parameters.
//
// Typical use by a component, once per frame:
//   animator.setFloat(xIndex, speed);         // indices resolved once
//   animator.update(dt);
//   Pose pose = animator.pose();
//   computeModelSpace(skeleton, pose, model);
//   applyIk(skeleton, objectToWorld, goals, pose, model);   // optional
//   computeSkinning(skeleton, model, skin);
//   for (const FiredEvent& e : animator.events()) dispatch(e.event->function, ...);
//   move the object by animator.rootMotion()
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ControllerDef.h"
#include "platform/anim/Skeleton.h"

namespace rh::anim {

struct StateInfo {
    int index = -1;
    std::string_view name;
    double normalizedTime = 0;  // whole passes in the integer part
    float length = 0;           // seconds per pass (weighted for blend trees)
    float speed = 1;            // the state's own speed factor
    bool isName(std::string_view stateName) const { return name == stateName; }
    bool valid() const { return index >= 0; }
};

struct FiredEvent {
    const AnimEvent* event;  // owned by the clip, which the controller keeps alive
    const Clip* clip;
    int state;
    float weight;  // the state's cross-fade weight when it fired
};

// Displacement of the object in its own frame (x to its left, z forward) and
// its turn about +Y in radians, since the previous update.
struct RootMotion {
    glm::vec3 translation{0};
    float yaw = 0;
};

class Animator {
public:
    Animator(std::shared_ptr<const ControllerDef> definition, const Skeleton& skeleton);

    const ControllerDef& definition() const { return *def_; }

    // Parameters. Name-based calls resolve the name each time; the hot path
    // should resolve once with parameterIndex and use the index overloads.
    // Unknown names and mismatched types are ignored with one warning each;
    // an index of -1 is ignored silently.
    int parameterIndex(std::string_view name) const { return def_->parameterIndex(name); }
    void setFloat(int index, float value);
    void setBool(int index, bool value);
    void setTrigger(int index);
    void resetTrigger(int index);
    float getFloat(int index) const;
    bool getBool(int index) const;  // bools and triggers
    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;

    // States. play switches at once, dropping any cross-fade; an unknown
    // state changes nothing (returns false). crossFade blends over duration
    // seconds like a transition would.
    int stateIndex(std::string_view name) const { return def_->stateIndex(name); }
    bool play(std::string_view stateName, double normalizedTime = 0);
    bool play(int state, double normalizedTime = 0);
    bool crossFade(std::string_view stateName, float duration);

    // During a cross-fade the current state is the one being left and the
    // next state the one being entered; afterwards the entered one is current.
    StateInfo currentState() const { return info(current_); }
    StateInfo nextState() const { return fading_ ? info(next_) : StateInfo{}; }
    bool isInTransition() const { return fading_; }
    float transitionWeight() const;  // weight of the next state, 0 when not fading

    // Playback speed of the whole controller (state times and cross-fades).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Takes at most one transition, then advances by dt * speed * state speed.
    void update(float dt);

    const Pose& pose() const { return pose_; }
    std::span<const FiredEvent> events() const { return events_; }
    const RootMotion& rootMotion() const { return rootMotion_; }

private:
    struct Playing {
        int state = 0;
        double time = 0;  // normalized
        float length = 0;
        std::vector<float> weights;  // per motion of the state
    };

    StateInfo info(const Playing& p) const;
    bool checkType(int index, ParamType type, std::string_view what) const;
    int resolve(std::string_view name) const;
    void warnOnce(const std::string& message) const;

    void evaluateTransitions();
    bool transitionAllowed(const TransitionDef& t, const Playing& source) const;
    void startTransition(int to, float duration);
    void refreshWeights(Playing& p) const;  // motion weights and length for the parameters
    void advance(Playing& p, float step, float stateWeight);
    void computeOutputs();

    std::shared_ptr<const ControllerDef> def_;
    glm::vec3 bindHips_;
    float hipsScale_;

    std::vector<float> params_;
    std::vector<float> curveSums_;
    Playing current_;
    Playing next_;
    bool fading_ = false;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    float speed_ = 1;

    Pose pose_;
    std::vector<FiredEvent> events_;
    RootMotion rootMotion_;
    mutable std::vector<std::string> warned_;
};

}  // namespace rh::anim
