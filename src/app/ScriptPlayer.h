#pragma once
// Plays an input script into a running game: keys and axes into the engine's
// input, pointer lines and button clicks into the UI's event system, each at
// the start of its frame (after a pending scene load, so a line anchored to a
// scene reaches that scene). Counts scene loads for the @SCENE#N anchors.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/core/Engine.h"

namespace rh::app {

class ScriptPlayer : public EngineSystem {
public:
    // `windowSize`: the pixels the script's X and Y are given in.
    ScriptPlayer(Engine& engine, glm::ivec2 windowSize);

    void setScript(InputScript script);
    void setWindowSize(glm::ivec2 size) { window_ = glm::max(size, glm::ivec2(1)); }
    // While set, every line goes to it instead of the game (a replay owns
    // the input then; a key line may skip it).
    void divertTo(std::function<void(const InputEvent&)> fn) { diverter_ = std::move(fn); }
    // Told of every line as it is played.
    void onPlayed(std::function<void(const InputEvent&)> fn) { playedListener_ = std::move(fn); }

    // Set when a line could not be played (a click on a button that is not
    // there); the run should stop with this message.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Lines never played (their anchor scene never loaded often enough).
    std::vector<const InputEvent*> unplayed() const;

    // First frame of the n-th load (1 = first) of a scene, 0 if not loaded yet.
    std::uint64_t sceneStart(const std::string& scene, int load) const;

    void frameStarted() override;
    void sceneChanged() override { sceneChanged_ = true; }

private:
    std::uint64_t dueFrame(const InputEvent& e) const;  // 0: not yet known
    void play(const InputEvent& e);
    void pointer(const InputEvent& e);
    bool click(const InputEvent& e);
    std::string where(const InputEvent& e) const;

    Engine& engine_;
    glm::ivec2 window_;
    InputScript script_;
    std::vector<bool> played_;
    std::map<std::string, std::vector<std::uint64_t>> loads_;
    bool sceneChanged_ = true;  // the scene loaded before the first frame
    std::string error_;
    std::function<void(const InputEvent&)> playedListener_;
    std::function<void(const InputEvent&)> diverter_;
};

}  // namespace rh::app
