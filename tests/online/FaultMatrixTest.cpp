// Faults in online matches, through the game and room server binaries on
// loopback: a copy killed, a copy gone silent, the server killed, a copy's
// own connection cut, two copies that search at the same instant (with a
// server and with the copies' own), and a poor network (20 % loss, 150 ms
// each way). One pair a row; tools/online_fault_matrix runs twenty.
#include <gtest/gtest.h>
#include <unistd.h>

#include "FaultPairs.h"

namespace rh::online::test {
namespace {

struct Row {
    const char* name;
    PairSetup setup;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class FaultMatrix : public ::testing::TestWithParam<Row> {};

TEST_P(FaultMatrix, NoCopyWinsWhatItDidNotAndEveryDropShowsWithinThreeSeconds) {
    const Row& row = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("rh_fault_" + std::string(row.name) + "_" + std::to_string(::getpid()));
    PairResult run = playPair(row.setup, dir);
    for (const auto& p : run.problems) ADD_FAILURE() << p << " (in " << dir << ")";
    EXPECT_TRUE(run.met());
    EXPECT_TRUE(run.finished());
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

PairSetup fault(Fault f) {
    PairSetup s;
    s.fault = f;
    s.pace = 4.0;  // the match lasts well past the fault
    return s;
}

PairSetup simultaneous(bool embedded) {
    PairSetup s;
    s.simultaneous = true;
    s.embedded = embedded;
    return s;
}

PairSetup lossy(double loss, int delayMs) {
    PairSetup s;
    s.loss = loss;
    s.delayMs = delayMs;
    return s;
}

INSTANTIATE_TEST_SUITE_P(Online, FaultMatrix,
                         ::testing::Values(Row{"CopyKilled", fault(Fault::KillCopy)},
                                           Row{"CopySilent", fault(Fault::StopCopy)},
                                           Row{"ServerKilled", fault(Fault::KillServer)},
                                           Row{"OwnConnectionCut", fault(Fault::CutConnection)},
                                           Row{"SimultaneousSearchWithAServer", simultaneous(false)},
                                           Row{"SimultaneousSearchWithTheirOwnServer", simultaneous(true)},
                                           Row{"TwentyPercentLossAndHundredFiftyMs", lossy(0.20, 150)}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rh::online::test
