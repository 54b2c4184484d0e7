#pragma once
// One pair of game copies meeting online through the real binaries on
// loopback, with a fault brought in once both wait in their room: a copy
// killed or stopped, the server killed, a copy's connection cut, loss and
// delay. What each copy reported, and what the pair broke of the rules an
// online match keeps: they meet, they never both win, a match without a
// fault ends in a result both agree on, and every drop is shown within 3 s.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rh::online::test {

enum class Fault {
    None,
    KillCopy,       // copy b gets SIGKILL mid-match
    StopCopy,       // copy b gets SIGSTOP mid-match: silent, never gone
    KillServer,     // the room server gets SIGKILL mid-match
    CutConnection,  // every datagram of copy a is dropped from mid-match on
};
const char* faultName(Fault f);

struct PairSetup {
    Fault fault = Fault::None;
    bool embedded = false;      // no server process: the copies' own
    bool simultaneous = false;  // both started at once; else b once a waits in its room
    double loss = 0.0;          // each way, on each copy's own relay
    int delayMs = 0;
    double pace = 8.0;
    double faultAfterSeconds = 2.0;  // real seconds after both are in the room
    unsigned seed = 1;
};

struct PairResult {
    std::filesystem::path dir;
    nlohmann::json a, b;  // reports; null when a copy had none
    long long faultUnixMs = 0;
    std::vector<std::string> problems;  // empty: the pair kept every rule
    bool met() const;
    bool finished() const;  // both reports end in an agreed result or a drop
};

// Plays the pair in dir (made afresh) and checks it.
PairResult playPair(const PairSetup& setup, const std::filesystem::path& dir);

}  // namespace rh::online::test
