#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors:
// anchorMin / anchorMax are fractions of the parent's rectangle (0,0 its
// bottom-left, 1,1 its top-right); when they coincide the object has a fixed
// size (sizeDelta) at anchoredPosition from that anchor point; when they
// differ the object stretches and sizeDelta is added to the anchored span.
// pivot is the fraction of the object's own rectangle that sits at
// anchoredPosition and about which it scales. Units are canvas (reference)
// pixels.
//
// The layout pass writes the object's Transform: the local position is the
// pivot in the parent's space and, under a canvas, the world position is
// the pivot in screen pixels. Moving the Transform (for instance putting a
// joystick knob under a finger) shifts anchoredPosition by the same amount.
#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace rh::ui {

class RectTransform : public UiComponent {
    RH_COMPONENT(RectTransform)
public:
    static void describe(TypeBuilder<RectTransform>& t);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Includes moves made through the Transform since the last layout.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // Sets sizeDelta so that the rectangle gets this size in the parent's
    // rectangle of the last layout.
    void setSize(glm::vec2 size);
    // Convenience for code that builds screens: anchors both at `anchor`,
    // pivot there too, at `position` with `size`.
    void setFixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    void setStretch(glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});

    // Results of the layout pass (one is run first when the engine's UI
    // system has had none since its last frame ended; see Layout.h).
    // Own rectangle relative to the pivot, canvas units.
    const Rect& rect() const;
    glm::vec2 size() const { return rect().size(); }
    // On screen in pixels (y up), scale of the canvas and of the Transforms included.
    const Rect& screenRect() const;
    bool laidOut() const;
    // The layout pass's own reading of the rectangle it just placed.
    const Rect& placedRect() const { return rect_; }

    // Layout pass: places this rectangle in the parent's rectangle (given in
    // the parent's local space) and writes the Transform's local position.
    void place(const Rect& parentRect);
    // Layout pass: a canvas sets its own rectangle directly.
    void setCanvasRect(const Rect& local, glm::vec2 anchoredAt);
    void setScreenRect(const Rect& r) { screenRect_ = r; }
    // A read's own layout of this rectangle serves the reads after it until
    // the UI system's next frame pass (see layoutIfStale).
    bool readLaidOutIn(std::uint64_t framePass) const { return readPass_ == framePass + 1; }
    void markReadLaidOut(std::uint64_t framePass) const { readPass_ = framePass + 1; }

private:
    void pickUpTransformMove();

    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 written_{0.0f, 0.0f};  // local position the layout wrote last
    glm::vec2 parentSize_{0.0f, 0.0f};
    bool placed_ = false;
    Rect rect_;
    Rect screenRect_;
    mutable std::uint64_t readPass_ = 0;  // frame pass + 1 of the last read's layout
};

}  // namespace rh::ui
