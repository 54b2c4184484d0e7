#pragma once
// Pointer presses, drags and releases as the UI hands them to handlers.
// Positions are screen pixels, origin at the bottom-left corner, y up (the
// same space as a UI object's world position, so a handler can put an
// object under the finger by setting its position).
#include <glm/glm.hpp>

namespace rh::ui {

// The mouse uses this id; touches use their finger ids (0 and up).
inline constexpr int kMousePointerId = -1;

struct PointerEvent {
    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f};       // now
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
};

// Implemented by components that take the pointer events that a
// PointerEventRelay on their object forwards.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
};

}  // namespace rh::ui
