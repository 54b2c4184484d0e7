#include "platform/components/Animator.h"

#include "platform/components/AnimationAssets.h"
#include "platform/components/Motion.h"
#include "platform/components/SkeletonShape.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(Animator)

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("cullWhenUnseen", &Animator::cullWhenUnseen)
        .loadCheck(&Animator::checkEventNames);
}

bool Animator::checkEventNames(std::string& error) const {
    if (controller.empty()) return true;
    AnimationAssets& assets = AnimationAssets::of(engine());
    if (assets.eventsKnownSound(controller)) return true;
    std::string err;
    auto def = assets.controller(controller, err);
    if (!def) return true;  // a broken controller is reported when the animator wakes
    // An event goes to whichever components of the object have the method
    // (display figures in the menus have none and ignore them), so a name
    // is sound when some component type registers it.
    const ComponentRegistry& registry = EngineInternal::registry(engine());
    auto registered = [&](const std::string& name) {
        for (const std::string& type : registry.names())
            if (registry.find(type)->method(name)) return true;
        return false;
    };
    for (const anim::StateDef& state : def->states)
        for (const anim::MotionDef& motion : state.motions) {
            if (!motion.clip) continue;
            for (const anim::AnimEvent& e : motion.clip->events)
                if (!registered(e.function)) {
                    error = "clip '" + motion.clip->name + "' of controller '" + controller + "' calls '" +
                            e.function + "', a method no component type registers";
                    return false;
                }
        }
    assets.markEventsSound(controller);
    return true;
}

void Animator::awake() {
    auto* body = getComponent<SkeletonShape>();
    skeleton_ = anim::makeHumanSkeleton(body ? body->proportions() : anim::BodyProportions{});
    if (controller.empty()) return;
    std::string err;
    auto def = AnimationAssets::of(engine()).controller(controller, err);
    if (!def) {
        engine().failOnData("animator on '" + gameObject().path() + "': " + err);
        return;
    }
    runtime_ = std::make_unique<anim::Animator>(def, skeleton_);
    anim::computeModelSpace(skeleton_, runtime_->pose(), animated_);
    anim::computeSkinning(skeleton_, animated_, skin_);
}

void Animator::setFloat(std::string_view name, float v) {
    if (runtime_) runtime_->setFloat(name, v);
}
void Animator::setBool(std::string_view name, bool v) {
    if (runtime_) runtime_->setBool(name, v);
}
void Animator::setTrigger(std::string_view name) {
    if (runtime_) runtime_->setTrigger(name);
}
void Animator::resetTrigger(std::string_view name) {
    if (runtime_) runtime_->resetTrigger(name);
}
float Animator::getFloat(std::string_view name) const { return runtime_ ? runtime_->getFloat(name) : 0.0f; }
bool Animator::getBool(std::string_view name) const { return runtime_ ? runtime_->getBool(name) : false; }
bool Animator::hasParameter(std::string_view name) const {
    return runtime_ && runtime_->parameterIndex(name) >= 0;
}

AnimatorStateInfo Animator::currentState() const {
    if (!runtime_) return {};
    auto s = runtime_->currentState();
    return {std::string(s.name), s.normalizedTime};
}

bool Animator::currentStateIs(std::string_view name) const {
    return runtime_ && runtime_->currentState().isName(name);
}

bool Animator::play(std::string_view state) { return runtime_ && runtime_->play(state); }

void Animator::tick(float dt) {
    if (!runtime_) return;
    dt += postponed_;
    postponed_ = 0;
    runtime_->update(dt);
    pose_ = runtime_->pose();
    // The IK pass reads the pose being made, whatever the ragdoll did.
    drawsOverride_ = false;
    anim::computeModelSpace(skeleton_, pose_, animated_);
    applyIK();
    // The ragdoll's pose as it stands now is what is drawn until the next
    // tick; a standing ragdoll's may still be held in places (onDrawnPose).
    drawsOverride_ = overridden_;
    if (drawsOverride_) {
        drawnOverride_ = override_;
        if (overrideStands_) holdDrawnPose();
    }
    anim::computeSkinning(skeleton_, modelPose(), skin_);
    dispatchEvents();
    moveByRootMotion();
}

void Animator::applyIK() {
    // The IK pass: components set their goals, then the solver bends the arms
    // and turns the head.
    bool anyHook = false;
    // Any other active component counts as a hook, whether or not it sets a goal; solveIK decides
    // from the weights if there is work.
    for (auto& c : gameObject().components())
        if (c->isActiveAndEnabled() && c.get() != this) {
            c->onAnimatorIK();
            anyHook = true;
        }
    if (!anyHook) return;
    solveIK();
}

void Animator::holdDrawnPose() {
    // Only what the hooks ask for on the drawn pose is solved on it; the
    // goals of the animation's IK pass are kept for the next frame.
    const auto goals = goals_;
    const float look = lookAtWeight_;
    for (auto& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;
    lookAtWeight_ = 0.0f;
    for (auto& c : gameObject().components())
        if (c->isActiveAndEnabled() && c.get() != this) c->onDrawnPose();
    anim::Pose local = pose_;
    solveIK(local, drawnOverride_);
    goals_ = goals;
    lookAtWeight_ = look;
}

void Animator::solveIK() { solveIK(pose_, animated_); }

void Animator::solveIK(anim::Pose& pose, std::array<glm::mat4, anim::kBoneCount>& model) {
    anim::IkGoals goals;
    for (int i = 0; i < 2; ++i) {
        // The game's goal order (left, right) matches the solver's sides.
        goals.hands[i] = {goals_[i].position, goals_[i].rotation,
                          glm::clamp(goals_[i].positionWeight, 0.0f, 1.0f),
                          glm::clamp(goals_[i].rotationWeight, 0.0f, 1.0f)};
    }
    goals.look.target = lookAt_;
    goals.look.weight = glm::clamp(lookAtWeight_, 0.0f, 1.0f);
    if (goals.hands[0].positionWeight <= 0 && goals.hands[1].positionWeight <= 0 &&
        goals.hands[0].rotationWeight <= 0 && goals.hands[1].rotationWeight <= 0 && goals.look.weight <= 0)
        return;
    anim::applyIk(skeleton_, transform().localToWorld(), goals, pose, model);
}

void Animator::dispatchEvents() {
    // Copy: a handler may change the controller (play a state, set a trigger).
    std::vector<anim::FiredEvent> fired(runtime_->events().begin(), runtime_->events().end());
    for (const auto& f : fired) {
        MethodArg arg;
        std::visit(
            [&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                // An event without an argument leaves arg as default-constructed.
                if constexpr (!std::is_same_v<V, std::monostate>) arg = v;
            },
            f.event->argument);
        gameObject().sendMessage(f.event->function, arg);
    }
}

void Animator::moveByRootMotion() {
    if (!applyRootMotion) return;
    const auto& rm = runtime_->rootMotion();
    if (rm.translation == glm::vec3(0) && rm.yaw == 0.0f) return;
    Transform& t = transform();
    // Taken before the turn below, so the step follows the facing the object had at the start.
    // Facing 90 degrees about Y, a local step of (0, 0, 1) becomes (1, 0, 0) in the world.
    glm::vec3 worldDelta = t.rotation() * rm.translation;
    // The yaw multiplies from the left, which turns about the fixed Y axis and not the object's
    // own, possibly tilted one.
    if (rm.yaw != 0.0f) t.setRotation(glm::angleAxis(rm.yaw, glm::vec3(0, 1, 0)) * t.rotation());
    moveObject(gameObject(), worldDelta);
}

}  // namespace rh
