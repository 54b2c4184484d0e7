#pragma once
// A scene object: name, tag, active flag, parent and children, a transform
// and the components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/MethodArg.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rh {

class Engine;
struct SceneData;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    // The stable id the object has in its scene file ("" for runtime objects).
    const std::string& id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world.
    void setParent(GameObject* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();
    GameObject* findChild(std::string_view name) const;  // direct children only
    bool isDescendantOf(const GameObject* other) const;
    std::string path() const;  // "Root/Child/Grandchild"

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first in child order.
    template <class T>
    T* getComponentInChildren() const {
        std::vector<const GameObject*> pending{this};
        while (!pending.empty()) {
            const GameObject* o = pending.back();
            pending.pop_back();
            if (auto* t = o->getComponent<T>()) return t;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) pending.push_back(*it);
        }
        return nullptr;
    }
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method on every component of this object that registered it.
    // Returns how many components took the call.
    int sendMessage(std::string_view method, const MethodArg& arg = {});

    Engine& engine() const { return engine_; }
    bool destroyed() const { return destroyed_; }
    // Its id in the engine's object table (Ref.h); empty once destroyed.
    ObjectId handle() const { return handle_; }
    bool keepAlive() const { return keepAlive_; }

private:
    friend class Engine;
    friend class SceneLoader;
    void updateActiveInHierarchy(bool parentActive);
    // Flags the object destroyed and frees its table entries and those of
    // its components: every handle to them reads as null from now on.
    void markDestroyed();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string id_;
    ObjectId handle_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true once the object joins a running scene
    bool live_ = false;               // part of a running scene (hooks may run)
    bool destroyed_ = false;
    bool keepAlive_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace rh
