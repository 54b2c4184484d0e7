#pragma once
// Base of every behaviour attached to a scene object. The engine calls the
// hooks in this order: awake (once, when the object is first active),
// onEnable / onDisable (whenever the component becomes or stops being active
// and enabled), start (once, before its first update), fixedUpdate (every
// physics step), update (every frame), onAnimatorIK (during its object's
// animation IK pass), onGUI (overlay pass), onDestroy.
#include <string>
#include <string_view>

#include "platform/core/MethodArg.h"
#include "platform/core/ObjectTable.h"
#include "platform/core/Sequence.h"

namespace rh {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;

class Component {
public:
    virtual ~Component() = default;
    virtual const TypeInfo& typeInfo() const = 0;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    // Its id in the engine's object table (Ref.h); empty until it is added
    // to an object and again once it is destroyed.
    ObjectId handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Delayed calls of own registered methods by name, in game time.
    void invoke(std::string_view method, float delaySeconds);
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    // Timed sequences owned by this component: they end when it is disabled
    // or destroyed.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // Calls a method registered by this component's type; false if unknown.
    bool callMethod(std::string_view method, const MethodArg& arg = {});

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onAnimatorIK() {}
    // A standing ragdoll draws the object's pose this frame: goals set here
    // are solved on the pose as drawn (after onAnimatorIK's, on the animation).
    virtual void onDrawnPose() {}
    virtual void onGUI() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    GameObject* object_ = nullptr;
    ObjectId handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // last state reported through onEnable/onDisable
    bool destroyed_ = false;
};

}  // namespace rh

// Declares the component's type description; define it with RH_DEFINE_COMPONENT.
#define RH_COMPONENT(Type)                                                   \
public:                                                                      \
    static const ::rh::TypeInfo& staticType();                               \
    const ::rh::TypeInfo& typeInfo() const override { return staticType(); } \
                                                                             \
private:
