#pragma once
// Base of the UI components: a layout hook, and UiRef, the handle the event
// system holds a pressed or focused control by.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace rh::ui {

class UiComponent : public Component {
public:
    // Called by the layout pass on every UI object (active or not) before
    // its rectangle is computed; widgets that drive child rectangles (a
    // slider's fill and handle) set their anchors here.
    virtual void onLayout() {}
};

// A reference to a UI component that reads as null once the component or
// its object is gone: the engine's handle.
template <class T>
using UiRef = Ref<T>;

}  // namespace rh::ui
