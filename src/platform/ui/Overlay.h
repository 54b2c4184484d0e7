#pragma once
// Immediate-mode overlay text: components call drawText from onGUI every
// frame they want the text shown; the UI renderer draws the frame's lines
// above every canvas. Positions are the top-left corner of the text in
// screen pixels from the top-left corner of the screen (y down), the way
// immediate-mode GUI code lays lines out one under the other.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rh::ui {

struct OverlayText {
    std::string text;
    glm::vec2 position{0.0f};
    glm::vec4 color{1, 1, 1, 1};
    float size = 22.0f;
};

class Overlay {
public:
    // The default label style.
    static constexpr float kDefaultSize = 22.0f;

    static void drawText(const std::string& text, glm::vec2 position, glm::vec4 colour = {1, 1, 1, 1},
                         float size = kDefaultSize);
    // The distance between two lines of text of this size.
    static float lineHeight(float size = kDefaultSize) { return size * 1.25f; }

    static const std::vector<OverlayText>& items();
    // Starts a frame's list (the UI system calls it before the overlay pass).
    static void beginFrame();
};

}  // namespace rh::ui
