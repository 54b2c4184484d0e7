#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rh::app {

struct AppOptions {
    bool headless = false;
    std::string scene;  // empty: the start-up scene (build index 0)
    long frames = -1;   // -1: until the game quits (headless: until the match is over, or 36000)
    std::uint64_t seed = 1;
    bool seedGiven = false;
    float fps = 60.0f;
    bool fpsGiven = false;
    std::string record;  // --record FILE: write what the run received as an input script
    std::string inputScript;
    std::string dumpFile;
    std::string logFile;
    std::string dataDir;
    std::string assetDir;
    std::string report;  // "json"
    bool aiBoth = false;
    std::string server;  // HOST:PORT of the room server; empty: the settings file's
    float pace = 0.0f;   // headless: frames at this many times real time (0: as fast as they go)
    int balance = 0;
    std::string balancePlayer = "human";  // who plays the player's side (see --balance-player)
    int balanceFighter = 0;               // roster index of the player's fighter in --balance
    std::string poseSheet;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool sizeGiven = false;        // --width or --height: wins over the stored video options
    bool fullscreenGiven = false;  // --fullscreen: likewise
    std::string replay;            // --replay FILE: play a recording in the window
    bool quiet = false;
    std::vector<std::string> prefs;  // KEY=VALUE, written before the first scene loads
    bool touch = false;              // the fight scenes use the touch scheme
    bool adsOff = false;             // --ads off: every ad load fails
    bool adsUncapped = false;        // --ads uncapped: no frequency cap of full-screen ads
    std::string adsPreview;          // show these ads once ready (AdPreview.h)
};

// Parses argv. Returns the exit code to leave with when the program should
// stop at once (help: 0, bad flags: 2, with the message already printed).
std::optional<int> parseOptions(int argc, char** argv, AppOptions& out);

}  // namespace rh::app
