#pragma once
// The vocabulary the two ad services share: banner sizes and screen
// positions, the (option-free) ad request and a video's outcome.
#include <glm/glm.hpp>

namespace rh::ads {

enum class AdSize {
    Banner,           // standard banner, 320 x 50
    MediumRectangle,  // 300 x 250
    SmartBanner,      // the full screen width, 90 high
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What an ad is asked for with. The game asks with no targeting options.
struct AdRequest {};

enum class ShowResult { Failed, Skipped, Finished };

const char* showResultName(ShowResult r);

// Canvas units of a 1080-high screen. A smart banner's width is the canvas
// width it is shown on.
glm::vec2 adSizeUnits(AdSize size, float canvasWidth);

// Anchor (and pivot) of a position: fractions of the screen, 0,0 bottom-left.
glm::vec2 adPositionAnchor(AdPosition position);

}  // namespace rh::ads
