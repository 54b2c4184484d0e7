#pragma once
// Watches a fight scene frame by frame for the match report: when the
// knockout came, who won, and the blows of both fighters.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace rh {
class Engine;
class BlowLog;
}  // namespace rh

namespace rh::app {

struct MatchResult {
    bool over = false;
    bool knockedOut = false;
    std::uint64_t knockoutFrame = 0;
    double knockoutTime = 0.0;  // game seconds since the scene started
    bool playerWon = false;
    bool timeOut = false;  // decided on health when the clock ran out
    double endTime = 0.0;  // game seconds from the scene's start to the knockout or the time-out
};

class MatchWatch {
public:
    // Installs the blow log in the engine.
    explicit MatchWatch(Engine& engine);
    ~MatchWatch();
    // After every frame.
    void afterFrame();
    const MatchResult& result() const { return result_; }
    bool over() const { return result_.over; }
    nlohmann::json report(double wallSeconds) const;

private:
    Engine& engine_;
    BlowLog* log_;
    double startTime_ = -1.0;
    MatchResult result_;
};

}  // namespace rh::app
