/*
 * Runs the game and the room server as child processes and reads back what they leave in files.
 * Process forks and starts a program with its output sent to two files; RoomsProcess and GameCopy
 * build their command lines on top of it. The port, the report and the log all come through slurp,
 * with waitFor polling until an awaited text turns up. Read a report only after wait has seen the
 * copy exit, since it is the child's standard output and may be incomplete before.
 */
#include "GameProcesses.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace rh::online::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that does not exist yet gives an empty string, so callers can poll for one the child has
// still to create.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    // One last look after the deadline: a condition met during the final sleep still counts, and a
    // timeout of zero still gets one check.
    return done();
}

std::uint16_t freeUdpPort() {
    int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // sin_port is still 0 from the zeroed struct, which has the system choose a port at bind;
    // getsockname reads back which one.
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

long long unixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Process::Process(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    pid_ = ::fork();
    if (pid_ == 0) {
        // The child opens these files itself, so they may not exist yet when the constructor
        // returns in the parent.
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        // The pointers borrow from args, which lives on in the child until execv replaces it.
        // Should execv fail, _exit ends the child with 127 before it can run on as a second test
        // process.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

Process::~Process() {
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// An exit code comes back as it is, a death by signal as 128 plus its number: SIGKILL (9) gives
// 137.
int Process::wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once collected, the pid may be given to another process. This flag keeps signal()
            // and the destructor from hitting that one.
            exited_ = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

void Process::signal(int sig) {
    if (!exited_) ::kill(pid_, sig);
}

RoomsProcess::RoomsProcess(const fs::path& dir) : log(dir / "rooms.log") {
    process = std::make_unique<Process>(
        std::vector<std::string>{ROOMS_BIN, "--port", "0", "--host", "127.0.0.1", "--log", log.string()},
        dir / "rooms.out", dir / "rooms.err");
    waitFor(
        [&] {
            // The port is the fourth word the server prints, after three that are skipped. The
            // file is read afresh each round, and port stays 0 if the number never comes.
            std::istringstream s(slurp(dir / "rooms.out"));
            std::string w1, w2, w3;
            unsigned p = 0;
            if (s >> w1 >> w2 >> w3 >> p) port = std::uint16_t(p);
            return port != 0;
        },
        5000ms);
}

GameCopy::GameCopy(const fs::path& dir, const CopyOptions& o) : dir_(dir) {
    fs::create_directories(dir);
    char pace[32];
    std::snprintf(pace, sizeof pace, "%g", o.pace);
    std::vector<std::string> args{ROUNDHOUSE_BIN,
                                  "--headless",
                                  "--scene",
                                  "OnlineFight",
                                  "--ai-both",
                                  "--report",
                                  "json",
                                  "--pace",
                                  pace,
                                  "--server",
                                  o.server,
                                  "--seed",
                                  o.seed,
                                  "--data-dir",
                                  dir.string(),
                                  "--log",
                                  (dir / "game.log").string()};
    args.insert(args.end(), o.extra.begin(), o.extra.end());
    // Standard output becomes report.json, so it has to hold the JSON and nothing else for
    // report() to parse it.
    process_ = std::make_unique<Process>(args, dir / "report.json", dir / "stderr.txt");
}

nlohmann::json GameCopy::report() const {
    // The false turns exceptions off: an empty or broken report gives a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(slurp(dir_ / "report.json"), nullptr, false);
}

std::string startUpScene() {
    auto build = nlohmann::json::parse(slurp(fs::path(RH_ASSETS) / "scenes" / "build.json"));
    return build["scenes"][0].get<std::string>();
}

}  // namespace rh::online::test
