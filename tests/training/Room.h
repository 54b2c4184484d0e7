#pragma once
// The shipped training room, booted headless, and a player at its keyboard:
// walking in on the dummy and throwing punches through the real controls.
#include <gtest/gtest.h>

#include <string>

#include "MatchHost.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "training/HealthRefill.h"
#include "training/TrainingDummy.h"
#include "training/TrainingReadout.h"
#include "training/TrainingRoom.h"

namespace rh::test {

class Room {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit Room(const MatchHost::Preset& preset = {}) : m("Training", preset) {}

    // Boots the room and runs until the fighters may fight.
    bool open() {
        std::string err;
        if (!m.boot(err)) {
            ADD_FAILURE() << err;
            return false;
        }
        return m.startRound(kDt);
    }

    User_Stats& player() { return m.local(); }
    User_Stats& dummyStats() { return m.enemy(); }
    TrainingDummy& dummy() { return *m.manager().Enemy->getComponent<TrainingDummy>(); }
    HealthRefill& refill() { return *m.manager().Enemy->getComponent<HealthRefill>(); }
    TrainingRoom& room() { return *m.manager().getComponent<TrainingRoom>(); }
    TrainingReadout& readout() { return *m.engine().findObjectOfType<TrainingReadout>(); }
    GameObject* at(const std::string& path) { return m.engine().findByPath(path); }

    float apart() {
        glm::vec3 d = player().transform().position() - dummyStats().transform().position();
        d.y = 0.0f;
        return glm::length(d);
    }
    // A key or button held for some frames, then let go.
    void press(const std::string& key, int frames = 3) {
        m.engine().input().keyDown(key);
        m.frames(frames, kDt);
        m.engine().input().keyUp(key);
    }
    void tap(const std::string& key) { press(key, 1); }
    // Focuses the button and presses Enter on it, as the keys and the pad do.
    void choose(const std::string& button) {
        ui::EventSystem::current(m.engine())->setFocused(at(button));
        tap("Return");
    }
    // A mouse click (or a tap) on the button's centre.
    void click(const std::string& button) {
        ui::layoutNow(m.engine());
        const ui::Rect& box = at(button)->getComponent<ui::RectTransform>()->screenRect();
        const glm::vec2 c = (box.min + box.max) * 0.5f;
        auto* events = ui::EventSystem::current(m.engine());
        events->pointerDown(0, c.x, c.y);
        m.frame(kDt);
        events->pointerUp(0, c.x, c.y);
        m.frame(kDt);
    }
    // Walks in until the dummy is within reach of a punch.
    bool closeIn() {
        m.engine().input().keyDown("Right");
        const bool near = m.runUntil([&] { return apart() < 0.9f; }, 600, kDt);
        m.engine().input().keyUp("Right");
        m.frames(4, kDt);
        return near;
    }
    // Punches with irregular pauses, as a player does.
    void punches(int count) {
        static const int kPauses[] = {34, 41, 29, 47, 38, 31};
        for (int i = 0; i < count; ++i) {
            press("Punch", 2 + i % 3);
            m.frames(kPauses[i % 6], kDt);
        }
    }

    MatchHost m;
};

}  // namespace rh::test
