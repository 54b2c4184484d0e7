/*
 * Maps the shared ad enums to a printable name, a size in canvas units and a screen anchor, with a
 * fallback after each switch for a value outside the enum.
 */
#include "platform/ads/AdTypes.h"

namespace rh::ads {

const char* showResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "?";
}

glm::vec2 adSizeUnits(AdSize size, float canvasWidth) {
    switch (size) {
        case AdSize::Banner:
            return {320.0f, 50.0f};
        case AdSize::MediumRectangle:
            return {300.0f, 250.0f};
        // Screens taller than 720 units get the 90-high smart banner.
        case AdSize::SmartBanner:
            // The one case that uses canvasWidth: 1920 gives {1920, 90}, and a caller that wants
            // just the height may pass 0.
            return {canvasWidth, 90.0f};
    }
    return {320.0f, 50.0f};
}

// Used as a pivot too, TopRight's {1, 1} puts the ad's own top-right corner on the screen's.
glm::vec2 adPositionAnchor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

}  // namespace rh::ads
