#pragma once
// Handles to scene objects and components that cannot dangle: an id in the
// engine's object table (ObjectTable.h), not an address. A handle reads as
// null from the moment its object or component is destroyed, and stays null
// after the engine has freed it or reused its memory. Keep one wherever a
// reference outlives the call that found it; a plain pointer is for the
// moment.
//
//   ObjectRef target = engine().findWithTag("Player");
//   Ref<Animator> anim = target->getComponent<Animator>();
//   if (anim) anim->play("Idle");   // skipped once the animator is gone
#include <cstddef>
#include <type_traits>

#include "platform/core/ObjectTable.h"

namespace rh {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}    // NOLINT: implicit on purpose
    ObjectRef(GameObject* object);  // NOLINT: implicit on purpose

    GameObject* get() const { return ObjectTable::object(id_); }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is(const GameObject* object) const { return object && get() == object; }
    void reset() { id_ = {}; }
    const ObjectId& id() const { return id_; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }

private:
    ObjectId id_;
};

// T is a component type.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit on purpose
    Ref(T* component) {     // NOLINT: implicit on purpose
        if (component) id_ = component->handle();
    }
    template <class U>
    Ref(const Ref<U>& other) requires(std::is_convertible_v<U*, T*>) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(ObjectTable::component(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return ObjectTable::component(id_) != nullptr; }
    bool is(const T* component) const { return component && get() == component; }
    void reset() { id_ = {}; }
    const ObjectId& id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectId id_;
};

}  // namespace rh
