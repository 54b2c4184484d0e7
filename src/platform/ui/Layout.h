#pragma once
// The layout pass: computes the UI rectangles of the active objects for a
// screen size and writes their Transforms (see RectTransform.h). A hidden
// object keeps the rectangle of its last pass until it is shown and laid
// out again. Runs where something reads the rectangles: before drawing,
// before pointer events and navigation, when a rectangle is read after a
// frame that had no pass (that object alone), and on demand (layoutNow).
// Free of any graphics API.
#include <glm/glm.hpp>

namespace rh {
class Engine;
class GameObject;
}  // namespace rh

namespace rh::ui {

class Canvas;
class RectTransform;

// Every active root canvas of the engine's scenes.
void layoutAll(Engine& engine, glm::vec2 screenSize);
void layoutCanvas(Canvas& canvas, glm::vec2 screenSize);

// The screen size the window last reported to the UI system, or the
// 1920x1080 reference when there is none (headless runs).
glm::vec2 currentScreenSize(const Engine& engine);
// layoutAll at currentScreenSize.
void layoutNow(Engine& engine);
// layoutNow, when the engine's UI system has had no layout pass since its
// last frame ended.
void layoutIfStale(Engine& engine);
// What reading a rectangle does: when no pass has run since the last frame
// ended, lays out the object and the objects above it up to its outermost
// canvas, which is all its rectangle depends on. The rest waits for its own
// readers.
void layoutIfStale(GameObject& object);
// layoutIfStale of the rectangle's object, once until the next frame pass:
// one layout serves every read of the rectangle in between.
void layoutIfStale(const RectTransform& rect);

}  // namespace rh::ui
