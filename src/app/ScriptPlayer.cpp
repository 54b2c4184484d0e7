/*
 * Plays script lines into the engine at the start of each frame. A frame first records a finished
 * scene load, then walks the script in order and plays each line that is due and not yet played.
 * Lines anchored to a scene get their frame from the recorded loads, so the load must be noted
 * before the walk. The first line that fails sets the error, and from then on no more lines are
 * played.
 */
#include "app/ScriptPlayer.h"

#include "platform/core/EngineInternal.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rh::app {

ScriptPlayer::ScriptPlayer(Engine& engine, glm::ivec2 windowSize) : engine_(engine) {
    setWindowSize(windowSize);
}

void ScriptPlayer::setScript(InputScript script) {
    script_ = std::move(script);
    // One flag per event, at the same index. The scene loads counted so far are kept when the
    // script changes.
    played_.assign(script_.events().size(), false);
}

std::uint64_t ScriptPlayer::sceneStart(const std::string& scene, int load) const {
    auto it = loads_.find(scene);
    // Loads count from 1, so 0 or less, or a load that has not happened, gives 0, which callers
    // read as not known yet.
    if (it == loads_.end() || load < 1 || std::size_t(load) > it->second.size()) return 0;
    return it->second[std::size_t(load - 1)];
}

std::uint64_t ScriptPlayer::dueFrame(const InputEvent& e) const {
    if (e.scene.empty()) return std::uint64_t(e.frame);
    std::uint64_t start = sceneStart(e.scene, e.sceneLoad);
    // Frame 1 is the first frame of the load itself: with a load at frame 120, frame 5 falls on
    // 120 + 5 - 1 = 124.
    return start == 0 ? 0 : start + std::uint64_t(e.frame) - 1;
}

// The pointers lead into the script held here, so they are good only until setScript replaces it.
std::vector<const InputEvent*> ScriptPlayer::unplayed() const {
    std::vector<const InputEvent*> out;
    for (std::size_t i = 0; i < played_.size(); ++i)
        if (!played_[i]) out.push_back(&script_.events()[i]);
    return out;
}

void ScriptPlayer::frameStarted() {
    const std::uint64_t now = engine_.frameCount();
    // The flag stays set until there is an active scene to name, so the load is counted on the
    // first frame that has one. Loads are still counted after a failure.
    if (sceneChanged_ && engine_.activeScene()) {
        loads_[engine_.activeScene()->name].push_back(now);
        sceneChanged_ = false;
    }
    if (failed()) return;
    const auto& events = script_.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (played_[i]) continue;
        std::uint64_t due = dueFrame(events[i]);
        // A line whose frame has already passed is still played, on the first frame that finds it
        // due.
        if (due == 0 || due > now) continue;
        // Marked before it is handed on, so a diverted line counts as played too and does not come
        // back when the diverter is removed. The listener is not told of diverted lines.
        played_[i] = true;
        if (diverter_) {
            diverter_(events[i]);
            continue;
        }
        if (playedListener_) playedListener_(events[i]);
        play(events[i]);
        if (failed()) return;
    }
}

std::string ScriptPlayer::where(const InputEvent& e) const {
    std::string s = script_.source().empty() ? "input script" : script_.source();
    return s + " line " + std::to_string(e.line) + " (" + formatInputLine(e) + ")";
}

void ScriptPlayer::play(const InputEvent& e) {
    Input& input = engine_.input();
    switch (e.kind) {
        case InputEvent::Kind::Down:
            input.keyDown(e.name);
            break;
        case InputEvent::Kind::Up:
            input.keyUp(e.name);
            break;
        case InputEvent::Kind::Axis:
            input.setRawAxis(e.name, e.value);
            break;
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Drag:
        case InputEvent::Kind::Release:
            pointer(e);
            break;
        case InputEvent::Kind::Click:
            if (!click(e))
                error_ = where(e) + ": no active, interactable button \"" + e.name + "\" on frame " +
                         std::to_string(engine_.frameCount());
            break;
    }
}

// Window pixels (origin top left) -> the UI's screen pixels (origin bottom left).
void ScriptPlayer::pointer(const InputEvent& e) {
    auto* events = ui::EventSystem::current(engine_);
    if (!events) {
        logWarning(where(e) + ": the scene has no UI event system; the pointer line does nothing");
        return;
    }
    glm::vec2 screen = glm::vec2(ui::UiSystem::install(engine_).screenSize());
    glm::vec2 scale = screen / glm::vec2(window_);
    // With a 1280x720 window and a 2560x1440 screen, y 180 becomes 1440 - 180 * 2 = 1080. The
    // window size is at least 1 each way, so the division holds.
    float x = e.position.x * scale.x, y = screen.y - e.position.y * scale.y;
    switch (e.kind) {
        case InputEvent::Kind::Press:
            events->pointerDown(e.finger, x, y);
            break;
        case InputEvent::Kind::Drag:
            events->pointerMove(e.finger, x, y);
            break;
        default:
            events->pointerUp(e.finger, x, y);
            break;
    }
}

bool ScriptPlayer::click(const InputEvent& e) {
    auto* events = ui::EventSystem::current(engine_);
    if (!events) return false;
    ui::Button* button = nullptr;
    EngineInternal::forEachObject(engine_, [&](GameObject& o) {
        // The first match wins, and later objects with the same path are passed over. An object of
        // that path that is not a usable button does not end the search.
        if (button || o.destroyed() || !o.activeInHierarchy() || o.path() != e.name) return;
        auto* b = o.getComponent<ui::Button>();
        auto* r = o.getComponent<ui::RectTransform>();
        // The press goes to the centre of the rect, so the button must have been laid out first.
        if (b && r && r->laidOut() && b->isInteractable()) button = b;
    });
    if (!button) return false;
    glm::vec2 c = button->gameObject().getComponent<ui::RectTransform>()->screenRect().center();
    // The finger far above any script's own fingers, so a click never
    // lifts a finger the script holds down.
    constexpr int kClickFinger = 99;
    events->pointerDown(kClickFinger, c.x, c.y);
    // Something drawn over the button (an ad covering the screen) takes the
    // press instead: the line plays, but QA should hear of it.
    GameObject* took = events->pressTarget(kClickFinger);
    if (took != &button->gameObject())
        logWarning(where(e) + ": the press did not reach the button; something covers it" +
                   (took ? " (it went to \"" + took->path() + "\")" : std::string()));
    events->pointerUp(kClickFinger, c.x, c.y);
    return true;
}

}  // namespace rh::app
