#pragma once
// The words shown over a replay: "REPLAY" (">>" while it skips) and how to
// skip it, centred under the fight's clock so that neither covers the other
// on any screen shape.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace rh {
class Engine;
}

namespace rh::app {

struct BannerLine {
    std::string text;
    glm::vec2 position;  // top-left corner, screen pixels from the top-left (y down)
    float size;
    glm::vec4 colour;
};

// `clock`: the clock's area in screen pixels (y up, as the UI lays it out);
// without one the banner stands at the top of the screen.
std::vector<BannerLine> replayBanner(glm::vec2 screen, const std::optional<ui::Rect>& clock, bool skipping);

// The fight's clock with everything hanging from it (its tag), as laid out
// last; none when the scene shows no clock.
std::optional<ui::Rect> fightClockArea(Engine& engine);

}  // namespace rh::app
