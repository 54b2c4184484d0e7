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
    bool timeOut = false;      // decided on health when the clock ran out
    bool draw = false;         // the clock ran out on equal health
    double endTime = 0.0;      // game seconds from the scene's start to the knockout or the time-out
    double fightStart = -1.0;  // game seconds from the scene's start to the bell (-1: not yet)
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
