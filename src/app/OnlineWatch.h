#pragma once
// Watches an online fight for the match report: which fighter this copy
// played, which fighter won, and whether the copy went back to the start-up
// scene afterwards. Fighters are named by their role in the scene
// ("HostPlayer", "ClientPlayer"), the same on both copies, so two reports
// can be compared.
#include <nlohmann/json.hpp>
#include <string>

namespace rh {
class Engine;
}

namespace rh::app {

class OnlineWatch {
public:
    explicit OnlineWatch(Engine& engine);
    bool online() const { return online_; }
    void afterFrame();
    // The online match is over and the copy is back at the start-up scene.
    bool done() const { return backAtStart_; }
    // The network ended the match: "disconnected" (this copy's connection
    // was lost) or "forfeit" (the opponent left); empty otherwise.
    const std::string& dropOutcome() const { return drop_; }
    nlohmann::json report() const;

private:
    Engine& engine_;
    bool online_ = false;
    std::string startScene_;
    std::string localFighter_;
    std::string winnerFighter_;
    bool wasMaster_ = false;
    bool matchOver_ = false;
    bool backAtStart_ = false;
    std::string drop_;
    double dropGameTime_ = 0.0;
    long long dropUnixMs_ = 0;
    int attacksBegun_ = 0, attacksArrived_ = 0, mirrorAttacksBegun_ = 0;
    void noteDropTime();
};

}  // namespace rh::app
