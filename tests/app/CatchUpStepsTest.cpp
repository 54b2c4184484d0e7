// How the window catches the game up after a slow frame: whole steps of
// 1/60 s, at most four at once, and the scene drawn on the last one only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CatchUpSteps.h"

namespace rh::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct CatchUpRow {
    const char* name;
    float owedBefore;  // in steps
    float elapsed;     // in steps
    int stepsRun;
    float owedAfter;  // in steps
};
void PrintTo(const CatchUpRow& r, std::ostream* os) { *os << r.name; }

class CatchUp : public ::testing::TestWithParam<CatchUpRow> {};

TEST_P(CatchUp, RunsWholeStepsAndDrawsOnlyTheLast) {
    const auto& r = GetParam();
    float owed = r.owedBefore * kStep;
    std::vector<bool> drawn;
    const int run = runOwedSteps(
        owed, r.elapsed * kStep, kStep, [&](bool d) { drawn.push_back(d); }, [] { return true; });
    EXPECT_EQ(run, r.stepsRun);
    ASSERT_EQ(int(drawn.size()), r.stepsRun);
    for (int i = 0; i < run; ++i) EXPECT_EQ(drawn[std::size_t(i)], i == run - 1) << "step " << i;
    EXPECT_NEAR(owed, r.owedAfter * kStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CatchUp,
    ::testing::Values(CatchUpRow{"JustUnderAStepRunsNothing", 0.0f, 0.99f, 0, 0.99f},
                      CatchUpRow{"OneStepRunsOneDrawnStep", 0.0f, 1.0f, 1, 0.0f},
                      CatchUpRow{"TheRemainderIsKeptForTheNextFrame", 0.5f, 1.0f, 1, 0.5f},
                      CatchUpRow{"ASlowFrameRunsThreeAndDrawsTheLast", 0.0f, 3.5f, 3, 0.5f},
                      CatchUpRow{"AtTheCapFourSteps", 0.0f, 4.0f, 4, 0.0f},
                      CatchUpRow{"AStallLongerThanTheCapIsLost", 0.0f, 30.0f, 4, 0.0f}),
    [](const ::testing::TestParamInfo<CatchUpRow>& info) { return std::string(info.param.name); });

TEST(CatchUp, AFailedRunStopsTheCatchUp) {
    float owed = 0.0f;
    int calls = 0;
    const int run = runOwedSteps(
        owed, 4 * kStep, kStep, [&](bool) { ++calls; }, [&] { return calls < 2; });
    EXPECT_EQ(run, 2);
}

}  // namespace
}  // namespace rh::app
