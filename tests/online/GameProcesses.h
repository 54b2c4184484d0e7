#pragma once
// The game and the room server as real processes on loopback, for tests and
// tools that play online matches between copies: starting them, reading
// their reports and logs, and the faults a network brings (a process killed
// or stopped, a connection cut, loss and delay through LossyRelay).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rh::online::test {

std::string slurp(const std::filesystem::path& p);
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);
// A free UDP port on loopback (free when this returns; good enough here).
std::uint16_t freeUdpPort();
// Milliseconds on the system clock, as the game's report gives drop times.
long long unixMs();

class Process {
public:
    Process(const std::vector<std::string>& args, const std::filesystem::path& out,
            const std::filesystem::path& err);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Exit status, or -1 when it is still running after the timeout.
    int wait(std::chrono::milliseconds timeout);
    void signal(int sig);
    bool exited() const { return exited_; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

// roundhouse-rooms on a free loopback port.
struct RoomsProcess {
    explicit RoomsProcess(const std::filesystem::path& dir);
    std::unique_ptr<Process> process;
    std::uint16_t port = 0;
    std::filesystem::path log;
};

struct CopyOptions {
    std::string server;  // HOST:PORT
    std::string seed = "1";
    double pace = 8.0;
    std::vector<std::string> extra;  // more flags
};

// One headless copy of the game playing OnlineFight, the computer on both
// sides, with its report, log and data in dir.
class GameCopy {
public:
    GameCopy(const std::filesystem::path& dir, const CopyOptions& options);
    Process& process() { return *process_; }
    std::string log() const { return slurp(dir_ / "game.log"); }
    bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
    // The report once the copy has exited (a non-object when there is none).
    nlohmann::json report() const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Process> process_;
};

// The build list's first scene, where an online match ends.
std::string startUpScene();

}  // namespace rh::online::test
