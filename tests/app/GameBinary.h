#pragma once
// Runs the game binary as a player would, with its output and exit status.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace rh::app::test {

struct Run {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `args` go through the shell as written; `env` is put in front of the command
// (e.g. "env -u DISPLAY").
inline Run runGame(const std::string& args, const std::string& env = "") {
    static int n = 0;
    auto base = std::filesystem::temp_directory_path() /
                ("rh-game-run-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(base);
    std::string cmd = env + " " + RH_ROUNDHOUSE_BIN + " " + args + " >" + (base / "out").string() + " 2>" +
                      (base / "err").string();
    int rc = std::system(cmd.c_str());
    Run r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    r.out = slurp(base / "out");
    r.err = slurp(base / "err");
    std::filesystem::remove_all(base);
    return r;
}

}  // namespace rh::app::test
