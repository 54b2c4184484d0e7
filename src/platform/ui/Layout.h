#pragma once
// The layout pass: computes every UI rectangle for a screen size and writes
// the UI objects' Transforms (see RectTransform.h). Runs over inactive
// objects too, so that code reading a hidden object's position gets a
// current value. Free of any graphics API.
#include <glm/glm.hpp>

namespace rh {
class Engine;
}

namespace rh::ui {

class Canvas;

// Every root canvas of the engine's scenes, active or not.
void layoutAll(Engine& engine, glm::vec2 screenSize);
void layoutCanvas(Canvas& canvas, glm::vec2 screenSize);

// The screen size the window last reported to the UI system, or the
// 1920x1080 reference when there is none (headless runs).
glm::vec2 currentScreenSize(const Engine& engine);
// layoutAll at currentScreenSize.
void layoutNow(Engine& engine);

}  // namespace rh::ui
