/*
 * Turns anchors, pivot and offsets into a rectangle and a Transform position. place does the
 * arithmetic and remembers the position it wrote, so a later difference in the Transform counts as
 * a move of the anchored position. Reads of the results first run a layout if the last one is
 * stale.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Layout.h"

namespace rh::ui {

const Rect& RectTransform::rect() const {
    layoutIfStale(*this);
    return rect_;
}

const Rect& RectTransform::screenRect() const {
    layoutIfStale(*this);
    return screenRect_;
}

bool RectTransform::laidOut() const {
    layoutIfStale(*this);
    return placed_;
}

RH_DEFINE_COMPONENT(RectTransform)

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!placed_) return anchoredPosition_;
    return anchoredPosition_ + (glm::vec2(transform().localPosition) - written_);
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    pickUpTransformMove();
    glm::vec2 delta = p - anchoredPosition_;
    anchoredPosition_ = p;
    if (placed_) {
        // Keep the Transform in step at once, so reads before the next
        // layout already see the new place.
        written_ += delta;
        transform().localPosition.x = written_.x;
        transform().localPosition.y = written_.y;
    }
}

// Example: in a parent 800 wide with anchors at 0.25 and 0.75, a width of 500 gives a sizeDelta of
// 100.
void RectTransform::setSize(glm::vec2 size) { sizeDelta = size - (anchorMax - anchorMin) * parentSize_; }

void RectTransform::setFixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    setAnchoredPosition(position);
}

void RectTransform::setStretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right in a parent 200 wide give a width of 160 centred at 90, so 10
    // to 170.
    sizeDelta = -(insetMin + insetMax);
    setAnchoredPosition((insetMin - insetMax) * 0.5f);
}

void RectTransform::pickUpTransformMove() {
    if (!placed_) return;
    glm::vec2 now(transform().localPosition);
    // Setting written_ to the new position keeps one move from being added twice.
    if (now != written_) {
        anchoredPosition_ += now - written_;
        written_ = now;
    }
}

void RectTransform::place(const Rect& parentRect) {
    // Must come before the writes below, which would otherwise erase a move made through the
    // Transform.
    pickUpTransformMove();
    parentSize_ = parentRect.size();
    glm::vec2 aMin = parentRect.min + anchorMin * parentSize_;
    glm::vec2 aMax = parentRect.min + anchorMax * parentSize_;
    glm::vec2 size = (aMax - aMin) + sizeDelta;
    glm::vec2 at = glm::mix(aMin, aMax, pivot) + anchoredPosition_;
    rect_ = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    transform().localPosition.x = at.x;
    transform().localPosition.y = at.y;
    written_ = at;
    placed_ = true;
}

void RectTransform::setCanvasRect(const Rect& local, glm::vec2 anchoredAt) {
    rect_ = local;
    parentSize_ = local.size();
    anchoredPosition_ = {0, 0};
    // The Transform is not written here, so a local position other than anchoredAt reads as a
    // move.
    written_ = anchoredAt;
    placed_ = true;
}

}  // namespace rh::ui
