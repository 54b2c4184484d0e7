// online_fault_matrix: plays many pairs of game copies for each row of the
// online fault matrix (the rows of FaultMatrixTest and more) and prints how
// many met, finished and kept every rule. Too long for the suite; its table
// is what a change to the online code is measured by.
//
//   online_fault_matrix [PAIRS] [ROW...]     (PAIRS: 20; rows: all)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultPairs.h"

using namespace rh::online::test;

namespace {
struct Row {
    std::string name;
    PairSetup setup;
};

std::vector<Row> rows() {
    auto make = [](Fault f, bool embedded, bool simultaneous, double loss, int delay, double pace) {
        PairSetup s;
        s.fault = f;
        s.embedded = embedded;
        s.simultaneous = simultaneous;
        s.loss = loss;
        s.delayMs = delay;
        s.pace = pace;
        return s;
    };
    return {
        {"simultaneous-server", make(Fault::None, false, true, 0, 0, 8)},
        {"simultaneous-embedded", make(Fault::None, true, true, 0, 0, 8)},
        {"loss10-100ms", make(Fault::None, false, false, 0.10, 100, 8)},
        {"loss20-150ms", make(Fault::None, false, false, 0.20, 150, 8)},
        {"copy-killed", make(Fault::KillCopy, false, false, 0, 0, 4)},
        {"copy-silent", make(Fault::StopCopy, false, false, 0, 0, 4)},
        {"server-killed", make(Fault::KillServer, false, false, 0, 0, 4)},
        {"own-connection-cut", make(Fault::CutConnection, false, false, 0, 0, 4)},
    };
}
}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 20;
    std::vector<std::string> only(argv + (argc > 1 ? 2 : 1), argv + argc);
    const auto root = std::filesystem::temp_directory_path() / "rh_fault_matrix";
    std::printf("%-24s %6s %6s %9s %8s\n", "row", "pairs", "met", "finished", "clean");
    std::fflush(stdout);  // not again by each copy started after it
    bool allClean = true;
    for (const Row& row : rows()) {
        if (!only.empty() && std::find(only.begin(), only.end(), row.name) == only.end()) continue;
        int met = 0, finished = 0, clean = 0;
        for (int i = 0; i < pairs; ++i) {
            PairSetup s = row.setup;
            s.seed = unsigned(i + 1);
            const auto dir = root / (row.name + "_" + std::to_string(i));
            PairResult r = playPair(s, dir);
            met += r.met();
            finished += r.finished();
            clean += r.problems.empty();
            for (const auto& p : r.problems)
                std::fprintf(stderr, "%s #%d: %s (%s)\n", row.name.c_str(), i, p.c_str(), dir.c_str());
            if (r.problems.empty()) std::filesystem::remove_all(dir);
        }
        allClean = allClean && clean == pairs;
        std::printf("%-24s %6d %6d %9d %8d\n", row.name.c_str(), pairs, met, finished, clean);
        std::fflush(stdout);
    }
    return allClean ? 0 : 1;
}
