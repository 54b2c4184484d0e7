/*
 * Keeps the object tree, the active state that flows down it, and the table entries through which
 * handles find objects and components. Switching or moving an object of a running scene ends in
 * one walk over its subtree, which tells the engine about each object whose effective state
 * changed. Components are owned here, while parent and children are plain pointers.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace rh {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {
    // The null second argument marks an entry for the object itself; addComponent passes the
    // component there.
    handle_ = engine_.objects_.add(this, nullptr);
}

// After markDestroyed this releases the same entries a second time, so release has to cope with
// that.
GameObject::~GameObject() {
    engine_.objects_.release(handle_);
    for (auto& c : components_) engine_.objects_.release(c->handle_);
}

// Nothing is freed from memory here: the components stay until the destructor runs, and children
// are not touched.
void GameObject::markDestroyed() {
    destroyed_ = true;
    engine_.objects_.release(handle_);
    for (auto& c : components_) engine_.objects_.release(c->handle_);
}

ObjectRef::ObjectRef(GameObject* object) {
    if (object) id_ = object->handle();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Before the object is live only its own flag is stored and no hooks run.
    if (!live_) return;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    // Depth first in child order, with an explicit stack: a hierarchy may be
    // deeper than the call stack allows. Each object's children are taken
    // after its own hooks ran, as they may add or remove children.
    std::vector<std::pair<GameObject*, bool>> pending{{this, parentActive}};
    // Children are pushed in reverse, so of A and B, A and its subtree are handled before B.
    while (!pending.empty()) {
        auto [o, above] = pending.back();
        pending.pop_back();
        bool now = above && o->activeSelf_ && o->live_ && !o->destroyed_;
        if (now != o->activeInHierarchy_) {
            // Set before the hook runs, so that the hook already sees the new state.
            o->activeInHierarchy_ = now;
            if (now)
                o->engine_.objectActivated(*o);
            else
                o->engine_.objectDeactivated(*o);
        }
        // Children may still differ when this object just went live.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) pending.push_back({*it, now});
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    // Moving an object under itself or its own descendant would close a loop, and walks up the
    // parents such as root() would never end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    // Must be read while the old parent is still set.
    glm::vec3 wp = transform_.position();
    glm::quat wr = transform_.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) transform_.setPositionAndRotation(wp, wr);
    if (live_) updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name && !c->destroyed_) return c;
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

std::string GameObject::path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The second test keeps the separator after a root with an empty name: "" and "A" give
        // "/A".
        if (!out.empty() || it != chain.rbegin()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // A component added to a destroyed object is gone with it.
    if (!destroyed_) raw->handle_ = engine_.objects_.add(this, raw);
    components_.push_back(std::move(c));
    if (live_) engine_.componentAdded(*raw);
    return raw;
}

int GameObject::sendMessage(std::string_view method, const MethodArg& arg) {
    int n = 0;
    // Index loop: a called method may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Points at the component itself, so it stays valid when the vector grows during the call.
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (c->typeInfo().method(method)) {
            c->callMethod(method, arg);
            ++n;
        }
    }
    return n;
}

}  // namespace rh
