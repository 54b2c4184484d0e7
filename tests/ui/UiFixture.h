/*
 * Gives UI tests a live engine, builders for canvas trees and a handler that logs the pointer
 * callbacks it gets. A test makes a canvas, hangs rectangles under it and calls layout before it
 * reads screen rectangles, since the builders only set anchors, pivot, size and position. The
 * engine member owns the run's state, and events() fetches the event system for that same engine.
 */
#pragma once
// An engine with the UI components registered and helpers that build a
// canvas tree in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace rh::ui::test {

// Records the pointer events its relay forwards.
class RecordingHandler : public UiComponent, public PointerHandler {
    RH_COMPONENT(RecordingHandler)
public:
    static void describe(TypeBuilder<RecordingHandler>&) {}
    struct Event {
        char kind;  // 'd' down, 'm' drag, 'u' up
        PointerEvent e;
    };
    std::vector<Event> events;
    // Joins the kinds in arrival order, so a press, two drags and a release give "dmmu".
    std::string kinds() const {
        std::string s;
        for (auto& ev : events) s += ev.kind;
        return s;
    }
    void onPointerDown(const PointerEvent& e) override { events.push_back({'d', e}); }
    void onDrag(const PointerEvent& e) override { events.push_back({'m', e}); }
    void onPointerUp(const PointerEvent& e) override { events.push_back({'u', e}); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        registerUiComponents(engine.registry());
        engine.registry().add<RecordingHandler>();
    }

    GameObject* makeCanvas(const std::string& name = "Canvas") {
        GameObject* o = engine.createObject(name);
        o->addComponent<RectTransform>();
        // Holds the latest canvas only: a second makeCanvas call replaces the pointer.
        canvas = o->addComponent<Canvas>();
        return o;
    }

    // A rectangle under `parent`: anchors, anchored position, size delta, pivot.
    GameObject* rect(const std::string& name, GameObject* parent, glm::vec2 aMin, glm::vec2 aMax,
                     glm::vec2 pos, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        GameObject* o = engine.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return o;
    }
    // A fixed-size rectangle centred at `center` (canvas units from the bottom-left).
    GameObject* box(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        // With both anchors on the parent's bottom-left corner, the size delta is the whole size
        // and the centre pivot makes the position the centre: center {100, 50} with size {40, 20}
        // spans {80, 40} to {120, 60}.
        return rect(name, parent, {0, 0}, {0, 0}, center, size);
    }

    void layout(glm::vec2 screen = {1920, 1080}) { layoutAll(engine, screen); }
    // Needs an object that has a RectTransform.
    static const Rect& screenRectOf(GameObject* o) { return o->getComponent<RectTransform>()->screenRect(); }
    EventSystem& events() { return EventSystem::ensure(engine); }

    EngineRunner engine;
    Canvas* canvas = nullptr;
};

// Checks each edge by itself without stopping the test, so one failure report shows which edges
// are off.
inline void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max, float tol = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, tol);
    EXPECT_NEAR(r.min.y, min.y, tol);
    EXPECT_NEAR(r.max.x, max.x, tol);
    EXPECT_NEAR(r.max.y, max.y, tol);
}

}  // namespace rh::ui::test
