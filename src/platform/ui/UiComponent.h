#pragma once
// Base of the UI components. Adds a layout hook and a liveness token, so the
// event system can hold on to a pressed or focused control and notice when
// that control's object has been destroyed.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace rh::ui {

class UiComponent : public Component {
public:
    // Called by the layout pass on every UI object (active or not) before
    // its rectangle is computed; widgets that drive child rectangles (a
    // slider's fill and handle) set their anchors here.
    virtual void onLayout() {}

    std::weak_ptr<void> aliveToken() const { return alive_; }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A reference to a UI component that reads as null once the component or
// its object is gone (destroyed, or removed from the engine).
template <class T>
class UiRef {
public:
    UiRef() = default;
    UiRef(T* c) : ptr_(c) {  // NOLINT: implicit on purpose
        if (c) alive_ = c->aliveToken();
    }
    T* get() const {
        if (!ptr_ || alive_.expired() || ptr_->gameObject().destroyed()) return nullptr;
        return ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool is(const T* c) const { return c && get() == c; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace rh::ui
