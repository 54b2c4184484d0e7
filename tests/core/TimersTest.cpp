// Delayed calls and timed sequences run in game time: they follow the time
// scale and stand still at time scale 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "../RowName.h"
#include "TestComponents.h"

namespace rh::test {
namespace {

// Matches whole entries only, so "S.Ping" does not count the hooks or Add calls of the same
// object.
long countOf(const std::string& entry) { return std::count(journal().begin(), journal().end(), entry); }

Recorder* setUp(EngineRunner& e) {
    EXPECT_TRUE(e.loadSceneNow("second")) << e.lastError();
    auto* s = e.findById("s")->getComponent<Recorder>();
    // Keeps the update and fixedUpdate lines out of the journal over the many frames these tests
    // run.
    s->logFrames = false;
    // A frame of no length gets the start hook done without using up game time, so delays are
    // measured from zero.
    e.runFrame(0.0f);
    return s;
}

struct ScaleCase {
    float timeScale;
    // A negative value means the call never comes due. Otherwise it is the delay over the game
    // time per frame: at scale 0.5 that is 1 / (0.1 * 0.5) = 20.
    int framesUntilDue;  // at 10 frames per second of real time, 1 s delay
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "time_scale_" << c.timeScale; }

class DelayedCallScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DelayedCallScale, RunsAfterDelayInGameTime) {
    auto e = makeTestEngine();
    Recorder* s = setUp(*e);
    e->time().timeScale = GetParam().timeScale;
    s->invoke("Ping", 1.0f);
    int frames = 0;
    // At time scale 0 the loop runs to its limit of 100 frames, which is ten seconds of real time.
    while (countOf("S.Ping") == 0 && frames < 100) {
        e->runFrame(0.1f);
        ++frames;
    }
    if (GetParam().framesUntilDue < 0) {
        EXPECT_EQ(countOf("S.Ping"), 0);
        // The call is held back by the stopped clock, not dropped.
        EXPECT_TRUE(s->isInvoking("Ping"));
    } else {
        EXPECT_EQ(frames, GetParam().framesUntilDue);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedCallScale,
                         ::testing::Values(ScaleCase{1.0f, 10}, ScaleCase{0.5f, 20}, ScaleCase{0.0f, -1}),
                         ::rh::test::RowName{});

TEST(DelayedCalls, SeveralPendingAndCancelByName) {
    auto e = makeTestEngine();
    Recorder* s = setUp(*e);
    s->invoke("Ping", 0.3f);
    s->invoke("Ping", 0.5f);
    s->invoke("Add", 0.4f);
    EXPECT_TRUE(s->isInvoking("Ping"));
    // Game time reaches 0.3 s: the first Ping has run, while Add at 0.4 s and the second Ping at
    // 0.5 s are still waiting.
    for (int i = 0; i < 3; ++i) e->runFrame(0.1f);
    EXPECT_EQ(countOf("S.Ping"), 1);
    s->cancelInvoke("Ping");
    EXPECT_FALSE(s->isInvoking("Ping"));
    EXPECT_TRUE(s->isInvoking("Add")) << "cancelling one name leaves the others";
    // Goes on to 0.8 s, well past the time of the cancelled Ping, so its absence is no matter of
    // timing.
    for (int i = 0; i < 5; ++i) e->runFrame(0.1f);
    EXPECT_EQ(countOf("S.Ping"), 1);
    EXPECT_EQ(s->count, 1);
}

TEST(DelayedCalls, DestroyedOwnerDropsItsCalls) {
    auto e = makeTestEngine();
    Recorder* s = setUp(*e);
    s->invoke("Ping", 0.1f);
    e->destroy(&s->gameObject());
    // The owner is gone after this frame, before game time passes the 0.1 s delay. From here on s
    // must not be used.
    e->runFrame(0.0f);
    e->runFrame(0.5f);
    EXPECT_EQ(countOf("S.Ping"), 0);
}

// Pings at once, again after one second of game time, and a third time one frame later. It keeps a
// plain pointer, so it relies on ending together with its owner.
Sequence pingTwice(Recorder* r) {
    r->Ping();
    co_await waitSeconds(1.0);
    r->Ping();
    co_await nextFrame();
    r->Ping();
}

TEST(Sequences, WaitInGameTimeAndFollowTheScale) {
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        auto e = makeTestEngine();
        Recorder* s = setUp(*e);
        e->time().timeScale = scale;
        s->startSequence(pingTwice(s));
        EXPECT_EQ(countOf("S.Ping"), 1) << "runs at once up to its first wait";
        int frames = 0;
        while (countOf("S.Ping") < 2 && frames < 50) {
            e->runFrame(0.1f);
            ++frames;
        }
        if (scale == 0.0f) {
            EXPECT_EQ(countOf("S.Ping"), 1);
            continue;
        }
        // Rounding matters because the float quotient can land just below a whole number, and a
        // plain cast would then lose a frame.
        EXPECT_EQ(frames, int(std::lround(1.0f / (0.1f * scale)))) << "scale " << scale;
        e->runFrame(0.1f);
        EXPECT_EQ(countOf("S.Ping"), 3) << "one frame later";
    }
}

TEST(Sequences, EndWhenTheOwnerIsDisabled) {
    auto e = makeTestEngine();
    Recorder* s = setUp(*e);
    s->startSequence(pingTwice(s));
    s->setEnabled(false);
    // Two seconds, twice the wait, so a sequence that was still alive would have pinged again.
    for (int i = 0; i < 20; ++i) e->runFrame(0.1f);
    EXPECT_EQ(countOf("S.Ping"), 1);
}

}  // namespace
}  // namespace rh::test
