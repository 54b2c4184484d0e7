/*
 * Lowers the top edge of a UI rectangle by the height that banners cover. awake stores the
 * rectangle's original size and position, and each update measures the banners again and works
 * from those stored values. The inset therefore never adds up over frames, and it falls back to
 * zero once no top banner shows.
 */
#include "ads/BannerClearance.h"

#include <algorithm>

#include "platform/ads/BannerAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rh {

RH_DEFINE_COMPONENT(BannerClearance)

void BannerClearance::describe(TypeBuilder<BannerClearance>& t) {
    t.field("TopInset", &BannerClearance::TopInset);
}

void BannerClearance::awake() {
    rect_ = getComponent<ui::RectTransform>();
    if (!rect_) return;
    baseSizeY_ = rect_->sizeDelta.y;
    basePosY_ = rect_->anchoredPosition().y;
}

float BannerClearance::coveredFromTop(float screenHeight) {
    auto* service = ads::BannerAdService::current();
    if (!service) return 0.0f;
    float covered = 0.0f;
    for (const auto& banner : service->banners()) {
        const auto p = banner->position();
        if (p != ads::AdPosition::Top && p != ads::AdPosition::TopLeft && p != ads::AdPosition::TopRight)
            continue;
        GameObject* view = banner->view();
        auto* rt = view ? view->getComponent<ui::RectTransform>() : nullptr;
        // A banner without a finished layout has no usable rectangle yet, and an inactive one
        // covers nothing.
        if (!rt || !rt->laidOut() || !view->activeInHierarchy()) continue;
        // Screen y grows upwards, so min.y is the banner's lower edge. On a 720 pixel screen a
        // lower edge at 630 covers 90; the largest value wins, so the lowest banner decides.
        covered = std::max(covered, screenHeight - rt->screenRect().min.y);
    }
    return std::clamp(covered, 0.0f, screenHeight);
}

void BannerClearance::update() {
    if (!rect_) return;
    // The canvas above gives the screen's size and the pixels per canvas unit.
    ui::Canvas* canvas = nullptr;
    for (GameObject* o = gameObject().parent(); o && !canvas; o = o->parent())
        canvas = o->getComponent<ui::Canvas>();
    // The scale is a divisor below, so zero or less ends the update and leaves the last inset in
    // place.
    if (!canvas || canvas->scale() <= 0.0f) return;
    TopInset = coveredFromTop(canvas->screenSize().y) / canvas->scale();
    // Shrink from the top edge only: the bottom edge stays where it was.
    rect_->sizeDelta.y = baseSizeY_ - TopInset;
    // The pivot's share of the lost height keeps the bottom still: with an inset of 60 and pivot.y
    // 0.5, the rectangle is 60 shorter and its pivot moves down 30.
    rect_->setAnchoredPosition({rect_->anchoredPosition().x, basePosY_ - TopInset * rect_->pivot.y});
}

}  // namespace rh
