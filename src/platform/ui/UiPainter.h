#pragma once
// Turns the laid-out UI into a draw list: every active canvas in drawing
// order (images with their shadows, labels with their shadows and
// outlines, self-drawn sliders), then the frame's overlay text. Free of any
// graphics API, so tests can check what would be drawn.
#include <vector>

#include "platform/ui/Overlay.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiTree.h"

namespace rh {
class Engine;
}

namespace rh::ui {

class Image;
class Slider;

class UiPainter {
public:
    explicit UiPainter(UiResources& resources) : res_(resources) {}

    // Uses the rectangles of the last layout pass (run layoutAll first).
    void paint(const Engine& engine, glm::vec2 screen, UiDrawList& out);
    void paintNodes(const std::vector<UiNode>& nodes, UiDrawList& out);
    void paintOverlay(const std::vector<OverlayText>& items, glm::vec2 screen, UiDrawList& out);

    // Building blocks, screen pixels.
    void roundedRect(UiDrawList& out, const Rect& r, glm::vec4 color, float radius, float softness = 0.0f);
    // Text whose box top-left corner is `topLeft` (y up screen coordinates).
    void text(UiDrawList& out, const std::vector<TextRun>& runs, const TextLayoutOptions& opt,
              glm::vec2 topLeft, float outlinePx, glm::vec4 outlineColor, float alpha);

private:
    void image(UiDrawList& out, const UiNode& n, const Image& img, glm::vec4 tint);
    // The focus mark of a control that holds a visible focus (keys and pads):
    // a bright ring with a dark rim just outside its graphic, plain on any
    // button colour and any background.
    void focusRing(UiDrawList& out, const UiNode& n, const Image& img);
    void label(UiDrawList& out, const UiNode& n, const Text& t);
    void sliderTrack(UiDrawList& out, const UiNode& n, const Slider& s);
    void glyphs(UiDrawList& out, const TextBlock& block, glm::vec2 topLeft, glm::vec2 offset, float outlinePx,
                glm::vec4 outlineColor, float softness, const glm::vec4* colorOverride, float alpha);

    UiResources& res_;
};

}  // namespace rh::ui
