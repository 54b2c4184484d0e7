/*
 * Turns the command line into an AppOptions. parseOptions binds the options to fields of the
 * struct, with these validators added where CLI11's own checks are not enough: a validator accepts
 * with an empty string and refuses with a message. After a successful parse, a second step fills
 * the fields that depend on whether an option was given, or that fold one option into another.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/BuildScenes.h"
#include "app/PrefOverride.h"
#include "platform/net/NetClient.h"

namespace rh::app {

namespace {
// A range check alone lets NaN through: every comparison with it is false.
const CLI::Validator kFinite(
    [](std::string& text) {
        // strtod turns "nan", "inf" and an overflowing "1e999" into values that isfinite refuses.
        // Text that is no number at all reads as 0 and passes, so this check belongs beside a
        // Range check, which refuses such text.
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        return std::isfinite(v) ? std::string() : "must be a finite number, not " + text;
    },
    "FINITE");

// A seed is a whole number that 64 bits hold: "-1" or a 20-digit number would
// otherwise become 2^64 - 1 without a word.
const CLI::Validator kSeed(
    [](std::string& text) {
        std::uint64_t v = 0;
        const char* end = text.data() + text.size();
        // from_chars takes no leading space or sign, so "-1" fails outright. A number beyond 64
        // bits sets r.ec, and "12x" stops at the x, which the comparison of r.ptr with end
        // catches.
        auto r = std::from_chars(text.data(), end, v);
        return !text.empty() && r.ec == std::errc() && r.ptr == end
                   ? std::string()
                   : "must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
    },
    "0..2^64-1");

// An empty path would fall back to some default place (the home folder for --data-dir).
const CLI::Validator kNonEmpty([](std::string& text) { return text.empty() ? "must not be empty" : ""; },
                               "PATH");

// A file the run writes at its end: its folder must be there now, so a
// mistyped folder is said at once rather than after the whole run.
const CLI::Validator kWritableFile(
    [](std::string& text) {
        if (text.empty()) return std::string("must not be empty");
        // A bare name such as "run.json" has an empty parent, meaning the current folder, so only
        // a named folder is looked up. With an error_code, is_directory returns false instead of
        // throwing when the path cannot be examined.
        const std::filesystem::path folder = std::filesystem::path(text).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return "the folder '" + folder.string() + "' does not exist";
        // An existing folder passes the test above when its parent exists, so it is refused here.
        if (std::filesystem::is_directory(text, ec)) return "'" + text + "' is a folder, not a file";
        return std::string();
    },
    "FILE");
}  // namespace

// A returned value is the exit status to leave with; nullopt means carry on with o. CLI11 holds
// references to the bound fields and writes them during the parse, so a field whose option is
// absent keeps its default from AppOptions.
std::optional<int> parseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Roundhouse, a kickboxing game"};
    cli.set_version_flag("--version", std::string("roundhouse ") + RH_VERSION);
    // A callable footer runs only when the help text is built, so an ordinary start does not read
    // the scene list here. The list is that of the game's own data, whatever --assets says.
    cli.footer([] {
        return "Scenes (--scene): " + sceneListText(buildScenes({})) +
               "\nExit status: 0 done, 1 bad game data or a failed run, 2 bad command line.";
    });
    cli.add_flag("--headless", o.headless, "Run without display or sound");
    cli.add_option("--scene", o.scene, "Scene to open (default: the start-up scene)");
    // The default of -1, no limit, lies outside the range, so it is reached only by leaving the
    // option out.
    cli.add_option("--frames", o.frames, "Number of frames to run")->check(CLI::Range(0L, 100000000L));
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random numbers")->check(kSeed);
    auto* fps = cli.add_option("--fps", o.fps, "Fixed frame rate of a headless run")
                    ->check(CLI::Range(1.0f, 1000.0f))
                    ->check(kFinite);
    cli.add_option("--record", o.record,
                   "Write what the run received (seed, frame rate, input) as an input script")
        ->check(kWritableFile);
    cli.add_option("--input-script", o.inputScript, "Scripted input, one event a line (see the README)")
        ->check(kNonEmpty)
        ->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dumpFile, "Write every object and field as JSON at the end")
        ->check(kWritableFile);
    cli.add_option("--log", o.logFile, "Write the log to this file")->check(kWritableFile);
    cli.add_option("--data-dir", o.dataDir, "Directory of the saved preferences")->check(kNonEmpty);
    cli.add_option("--assets", o.assetDir, "Directory of the game's data")
        ->check(kNonEmpty)
        ->check(CLI::ExistingDirectory);
    cli.add_option("--report", o.report, "Print a match report when the match is over")
        ->check(CLI::IsMember({"json"}));
    cli.add_flag("--ai-both", o.aiBoth, "The computer plays both fighters (online: this copy's own)");
    cli.add_option("--server", o.server,
                   "Room server for online matches, HOST:PORT (default: settings/network.json)")
        ->check([](const std::string& s) {
            std::string host;
            std::uint16_t port = 0;
            return net::parseServerAddress(s, host, port) ? std::string() : "expected HOST:PORT, got " + s;
        });
    cli.add_option("--pace", o.pace,
                   "Headless: run the frames at this many times real time (0: as fast as they go)")
        ->check(CLI::Range(0.0f, 1000.0f));
    cli.add_option("--balance", o.balance, "Play N matches per ladder level and print the table")
        ->check(CLI::Range(1, 100000));
    cli.add_option(
           "--balance-player", o.balancePlayer,
           "Who plays the player's side in --balance: a scripted human (human), a button masher (masher), "
           "a blocker who counters (counter), a new player who only presses punch and kick (beginner), "
           "one who holds Block all match (turtle), the computer (ai), or every scripted player in turn "
           "(all)")
        ->check(CLI::IsMember({"human", "masher", "counter", "beginner", "turtle", "ai", "all"}));
    cli.add_option("--balance-fighter", o.balanceFighter, "Roster index of the player's fighter in --balance")
        ->check(CLI::Range(0, 5));
    cli.add_option("--pose-sheet", o.poseSheet, "Write a PNG of every clip's key poses")
        ->check(kWritableFile);
    cli.add_option("--screenshot", o.screenshot, "Render and write the last frame as PNG")
        ->check(kWritableFile);
    auto* width = cli.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 16384));
    auto* height = cli.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 16384));
    auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Open full screen");
    cli.add_option("--replay", o.replay, "Play a recording made with --record in the window")
        ->check(CLI::ExistingFile);
    cli.add_flag("--quiet", o.quiet, "Log to the log file only");
    // The target is a vector, so the option can be repeated; the check sees one KEY=VALUE at a
    // time.
    cli.add_option("--pref", o.prefs,
                   "Write a preference before the first scene: KEY=VALUE, VALUE int, int:, float: or str:")
        ->check([](const std::string& s) {
            PrefOverride p;
            std::string err;
            return parsePrefOverride(s, p, err) ? std::string() : err;
        });
    cli.add_flag("--touch", o.touch, "Play the fights with the touch controls (the mouse is one finger)");
    // A local, because its three words become two flags after the parse; "on" sets neither.
    std::string ads = "on";
    cli.add_option("--ads", ads,
                   "on; off: every ad load fails; uncapped: on, without the frequency cap of "
                   "full-screen ads")
        ->check(CLI::IsMember({"on", "off", "uncapped"}));
    cli.add_option("--ads-preview", o.adsPreview,
                   "Show ads once ready: interstitial, video, rewarded, banners, large, fight")
        ->check(CLI::IsMember({"interstitial", "video", "rewarded", "banners", "large", "fight"}));
    try {
        // --help and --version arrive as exceptions too, so the code after the try block runs only
        // when the game is to start.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the run well; every other parse error is a usage error.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // count() tells a given option from an untouched default: --seed 1 and no --seed both leave
    // o.seed at 1, but only the first sets seedGiven.
    o.seedGiven = seed->count() > 0;
    // Either one is enough: --width 800 alone gives 800 by 720 and counts as a given size.
    o.sizeGiven = width->count() > 0 || height->count() > 0;
    o.fullscreenGiven = fullscreen->count() > 0;
    // A replay is its recording played as a script, the devices left out.
    if (!o.replay.empty() && o.inputScript.empty()) o.inputScript = o.replay;
    o.fpsGiven = fps->count() > 0;
    o.adsOff = ads == "off";
    o.adsUncapped = ads == "uncapped";
    return std::nullopt;
}

}  // namespace rh::app
