/*
 * Plays the states of an animation controller and produces a pose, root motion and the events
 * passed. Each update takes at most one transition, advances the playing state or both sides of a
 * cross-fade, and then blends all weighted motions into the pose. Parameters of every type are
 * held as floats in params_: the setters write them, transitions and blend weights read them, and
 * curves in the clips write some of them back at the end. Those curve values therefore act on
 * transitions from the next update on.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/BlendWeights.h"
#include "platform/core/Log.h"

namespace rh::anim {

namespace {

// Floats compared by "equals" usually carry small integers (an attack
// style, a hit id); allow for rounding in the value that was written.
constexpr float kEqualsTolerance = 1e-4f;

// Keeps a zero-length blend from dividing by zero.
constexpr float kMinStateLength = 1e-4f;

}  // namespace

// The order matters: refreshWeights reads the parameters and fills the weight buffers, and
// computeOutputs needs those weights. Each buffer is sized for the state with the most motions, so
// it fits whatever state is entered later. hipsScale_ adapts hip positions in the clips to this
// skeleton: one of half the reference height gets 0.5.
Animator::Animator(std::shared_ptr<const ControllerDef> definition, const Skeleton& skeleton)
    : def_(std::move(definition)),
      bindHips_(skeleton.bindOffset[boneIndex(Bone::Hips)]),
      hipsScale_(skeleton.height / kReferenceHeight) {
    params_.reserve(def_->parameters.size());
    for (const ParamDef& p : def_->parameters) params_.push_back(p.defaultValue);
    curveSums_.assign(def_->parameters.size(), 0.0f);
    current_.weights.assign(def_->maxMotionsPerState, 0.0f);
    next_.weights.assign(def_->maxMotionsPerState, 0.0f);
    current_.state = def_->defaultState;
    refreshWeights(current_);
    events_.reserve(32);
    pose_ = bindPose(skeleton);
    computeOutputs();
}

// ---- parameters -----------------------------------------------------------

void Animator::warnOnce(const std::string& message) const {
    // Each distinct message is logged once per animator, so a wrong name used every frame does not
    // flood the log.
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    logWarning(message);
}

// An unknown name gives a negative index, which the setters ignore and the getters read as 0.
int Animator::resolve(std::string_view name) const {
    const int index = def_->parameterIndex(name);
    if (index < 0)
        warnOnce("animation controller \"" + def_->name + "\" has no parameter \"" + std::string(name) +
                 "\"");
    return index;
}

// A bad index fails silently, because resolve has already warned when it came from a name. A wrong
// type warns and leaves the parameter unchanged.
bool Animator::checkType(int index, ParamType type, std::string_view what) const {
    if (index < 0 || index >= static_cast<int>(params_.size())) return false;
    const ParamDef& p = def_->parameters[static_cast<std::size_t>(index)];
    if (p.type == type) return true;
    warnOnce("animation controller \"" + def_->name + "\": parameter \"" + p.name + "\" is not a " +
             std::string(what));
    return false;
}

void Animator::setFloat(int index, float value) {
    if (checkType(index, ParamType::Float, "float")) params_[static_cast<std::size_t>(index)] = value;
}

void Animator::setBool(int index, bool value) {
    if (checkType(index, ParamType::Bool, "bool"))
        params_[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
}

// The trigger stays set until a transition that lists it is taken or resetTrigger clears it; it
// does not expire at the end of a frame.
void Animator::setTrigger(int index) {
    if (checkType(index, ParamType::Trigger, "trigger")) params_[static_cast<std::size_t>(index)] = 1;
}

void Animator::resetTrigger(int index) {
    if (checkType(index, ParamType::Trigger, "trigger")) params_[static_cast<std::size_t>(index)] = 0;
}

// There is no type check here: a bool or trigger reads as 1 or 0.
float Animator::getFloat(int index) const {
    if (index < 0 || index >= static_cast<int>(params_.size())) return 0;
    return params_[static_cast<std::size_t>(index)];
}

bool Animator::getBool(int index) const { return getFloat(index) != 0; }

void Animator::setFloat(std::string_view name, float value) { setFloat(resolve(name), value); }
void Animator::setBool(std::string_view name, bool value) { setBool(resolve(name), value); }
void Animator::setTrigger(std::string_view name) { setTrigger(resolve(name)); }
void Animator::resetTrigger(std::string_view name) { resetTrigger(resolve(name)); }
float Animator::getFloat(std::string_view name) const { return getFloat(resolve(name)); }
bool Animator::getBool(std::string_view name) const { return getBool(resolve(name)); }

// ---- states ---------------------------------------------------------------

StateInfo Animator::info(const Playing& p) const {
    // The time is counted in lengths of the state and is not wrapped, so 2.25 means two full
    // passes and a quarter.
    const StateDef& s = def_->states[static_cast<std::size_t>(p.state)];
    return {p.state, s.name, p.time, p.length, s.speed};
}

bool Animator::play(std::string_view stateName, double normalizedTime) {
    const int state = def_->stateIndex(stateName);
    if (state < 0) {
        warnOnce("animation controller \"" + def_->name + "\" has no state \"" + std::string(stateName) +
                 "\"");
        return false;
    }
    return play(state, normalizedTime);
}

// Switches at once and drops any fade. The outputs are recomputed here so the pose is right before
// the next update. Events earlier than normalizedTime do not fire, since advance starts counting
// from there.
bool Animator::play(int state, double normalizedTime) {
    if (state < 0 || state >= static_cast<int>(def_->states.size())) return false;
    fading_ = false;
    current_.state = state;
    current_.time = normalizedTime;
    refreshWeights(current_);
    computeOutputs();
    return true;
}

// Fading to the state already playing is allowed and starts it again from 0. The pose is
// recomputed at once, but events and root motion are left as the last update set them.
bool Animator::crossFade(std::string_view stateName, float duration) {
    const int state = def_->stateIndex(stateName);
    if (state < 0) {
        warnOnce("animation controller \"" + def_->name + "\" has no state \"" + std::string(stateName) +
                 "\"");
        return false;
    }
    startTransition(state, duration);
    computeOutputs();
    return true;
}

float Animator::transitionWeight() const {
    if (!fading_) return 0;
    // The division is sound because startTransition begins a fade only with a duration above 0.
    // The clamp catches the last step, which usually runs past the end.
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

// ---- transitions ----------------------------------------------------------

bool Animator::transitionAllowed(const TransitionDef& t, const Playing& source) const {
    // The exit time is in state lengths and is compared with the unwrapped time, so 0.9 is met
    // from 90% of the first pass onwards and stays met on later passes.
    if (t.hasExitTime && source.time < static_cast<double>(t.exitTime)) return false;
    // All conditions must hold. With none, the exit time alone decides, or the transition is free
    // to go at once.
    for (const ConditionDef& c : t.conditions) {
        const float v = params_[static_cast<std::size_t>(c.param)];
        switch (c.op) {
            case ConditionOp::True:
            case ConditionOp::Trigger:
                if (v == 0) return false;
                break;
            case ConditionOp::False:
                if (v != 0) return false;
                break;
            case ConditionOp::Greater:
                if (!(v > c.value)) return false;
                break;
            case ConditionOp::Less:
                if (!(v < c.value)) return false;
                break;
            case ConditionOp::Equals:
                if (std::abs(v - c.value) > kEqualsTolerance) return false;
                break;
        }
    }
    return true;
}

void Animator::evaluateTransitions() {
    // Any-state transitions may interrupt a cross-fade (a blow must land at
    // once); a state's own transitions wait until its fade-in is complete.
    const Playing& entered = fading_ ? next_ : current_;
    const TransitionDef* taken = nullptr;
    for (int index : def_->anyStateTransitions) {
        const TransitionDef& t = def_->transitions[static_cast<std::size_t>(index)];
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target on every update.
        if (t.to == entered.state && !t.canSelf) continue;
        // The first match wins, so the order of the list is its priority.
        if (transitionAllowed(t, entered)) {
            taken = &t;
            break;
        }
    }
    if (!taken && !fading_) {
        for (int index : def_->states[static_cast<std::size_t>(current_.state)].transitions) {
            const TransitionDef& t = def_->transitions[static_cast<std::size_t>(index)];
            if (transitionAllowed(t, current_)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    // Only the triggers of the transition taken are used up; others stay set and can start a later
    // one.
    for (const ConditionDef& c : taken->conditions)
        if (c.op == ConditionOp::Trigger) params_[static_cast<std::size_t>(c.param)] = 0;
    startTransition(taken->to, taken->duration);
}

// A duration of 0 or less is a hard cut, which also ends any fade in progress.
void Animator::startTransition(int to, float duration) {
    if (duration <= 0) {
        fading_ = false;
        current_.state = to;
        current_.time = 0;
        refreshWeights(current_);
        return;
    }
    // Interrupting a fade keeps whichever side shows more as the one left.
    if (fading_ && transitionWeight() > 0.5f) std::swap(current_, next_);
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    next_.state = to;
    next_.time = 0;
    refreshWeights(next_);
}

// ---- playback -------------------------------------------------------------

void Animator::refreshWeights(Playing& p) const {
    const StateDef& s = def_->states[static_cast<std::size_t>(p.state)];
    stateMotionWeights(s, params_, p.weights);
    float length = 0;
    for (std::size_t i = 0; i < s.motions.size(); ++i) length += p.weights[i] * s.motions[i].clip->length;
    p.length = std::max(length, kMinStateLength);
}

// Moves one side of a fade forward and collects its events and root motion, scaled by stateWeight.
void Animator::advance(Playing& p, float step, float stateWeight) {
    const StateDef& s = def_->states[static_cast<std::size_t>(p.state)];
    refreshWeights(p);
    const std::size_t n = s.motions.size();
    // Only the heaviest motion reports events, so blending a walk with a run does not give two
    // sets of footsteps. On a tie the earlier motion wins.
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (p.weights[i] > p.weights[heaviest]) heaviest = i;
    const double from = p.time;
    // Turns seconds into state lengths: a step of 0.02 at speed 1.5 in a 0.6 second state adds
    // 0.05. All motions share this one time, which keeps their cycles in phase while the weights
    // change.
    const double to = from + static_cast<double>(step) * s.speed / p.length;
    p.time = to;

    const Clip* eventClip = s.motions[heaviest].clip.get();
    eventClip->forEachEventPassed(from, to, [&](const AnimEvent& e) {
        // The entry points into the clip, which the controller definition owns, and carries the
        // state's weight so that a listener can tell a faint side of a fade from a strong one.
        events_.push_back({&e, eventClip, p.state, stateWeight});
    });
    for (std::size_t i = 0; i < n; ++i) {
        const float w = p.weights[i] * stateWeight;
        if (w <= 0) continue;
        const RootSample d = s.motions[i].clip->rootDelta(from, to);
        rootMotion_.translation += w * d.position;
        rootMotion_.yaw += w * d.yaw;
    }
}

// Events and root motion cover the latest update only, so they must be read before the next one.
// Transitions come first, so a state entered now already moves by this frame's step.
void Animator::update(float dt) {
    events_.clear();
    rootMotion_ = {};
    evaluateTransitions();
    // speed_ scales the fade along with the clips, so at speed 0 a cross-fade stands still too.
    const float step = dt * speed_;
    if (fading_) {
        fadeElapsed_ += step;
        const float w = transitionWeight();
        advance(current_, step, 1 - w);
        advance(next_, step, w);
        if (fadeElapsed_ >= fadeDuration_) {
            // The state faded to becomes the current one with its time intact; from the next
            // update its own transitions are considered.
            std::swap(current_, next_);
            fading_ = false;
        }
    } else {
        advance(current_, step, 1);
    }
    computeOutputs();
}

// Builds pose and curve parameters from the present times and weights without advancing anything,
// which is why play and crossFade can call it between updates.
void Animator::computeOutputs() {
    // Normalized-lerp blend of every weighted motion; one motion at full
    // weight is copied exactly.
    struct Contribution {
        const Clip* clip;
        const MotionDef* motion;
        float time;
        float weight;
    };
    // Room for both sides of a fade. It relies on no state having more than kMaxBlendChildren
    // motions.
    Contribution contributions[2 * kMaxBlendChildren];
    std::size_t count = 0;
    auto gather = [&](const Playing& p, float stateWeight) {
        if (stateWeight <= 0) return;
        const StateDef& s = def_->states[static_cast<std::size_t>(p.state)];
        for (std::size_t i = 0; i < s.motions.size(); ++i) {
            const float w = p.weights[i] * stateWeight;
            if (w <= 0) continue;
            const Clip* clip = s.motions[i].clip.get();
            contributions[count++] = {clip, &s.motions[i], clip->clipTime(p.time), w};
        }
    };
    // The two sides get 1 - fade and fade, so together they weigh 1. A side at 0 is left out, so a
    // fade that has just begun still shows only the old state.
    const float fade = transitionWeight();
    gather(current_, fading_ ? 1 - fade : 1.0f);
    if (fading_) gather(next_, fade);

    if (count == 1) {
        // One motion (most frames of most animators): the blend below comes
        // down to its weighted sample, added to nothing.
        const Contribution& only = contributions[0];
        for (int b = 0; b < kBoneCount; ++b)
            pose_.local[static_cast<std::size_t>(b)] =
                glm::quat(0, 0, 0, 0) + only.weight * only.clip->sampleBone(b, only.time);
    }
    for (int b = 0; b < kBoneCount && count != 1; ++b) {
        glm::quat sum(0, 0, 0, 0);
        for (std::size_t c = 0; c < count; ++c) {
            glm::quat q = contributions[c].clip->sampleBone(b, contributions[c].time);
            // q and -q are the same rotation, but adding opposite signs would cancel them out.
            // Flipping to the side of the sum makes the blend take the shorter way.
            if (glm::dot(sum, q) < 0) q = -q;
            sum += contributions[c].weight * q;
        }
        pose_.local[static_cast<std::size_t>(b)] = glm::normalize(sum);
    }
    glm::vec3 hips(0);
    for (std::size_t c = 0; c < count; ++c) {
        const Clip* clip = contributions[c].clip;
        // A clip without hip keys uses the bind offset, which is already in this skeleton's size
        // and so is not scaled.
        const glm::vec3 h =
            clip->hips.empty() ? bindHips_ : clip->sampleHips(contributions[c].time) * hipsScale_;
        hips += contributions[c].weight * h;
    }
    pose_.hips = hips;

    // Curve-driven parameters: the weighted sum over all motions, a motion
    // without the curve counting as 0.
    for (int p : def_->curveDrivenParameters) curveSums_[static_cast<std::size_t>(p)] = 0;
    // A curve at 1.0 on a motion weighing 0.3, with no such curve on the others, gives 0.3.
    for (std::size_t c = 0; c < count; ++c)
        for (const auto& [curve, param] : contributions[c].motion->curveBindings)
            curveSums_[static_cast<std::size_t>(param)] +=
                contributions[c].weight * contributions[c].clip->sampleCurve(curve, contributions[c].time);
    // Overwrites whatever a setter wrote to these parameters, so a curve-driven one cannot be held
    // by hand.
    for (int p : def_->curveDrivenParameters)
        params_[static_cast<std::size_t>(p)] = curveSums_[static_cast<std::size_t>(p)];
}

}  // namespace rh::anim
