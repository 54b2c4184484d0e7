// Events fire once each time playback passes them, whatever the frame length
// or playback speed, and a loop boundary never fires one twice.
#include <cmath>
#include <map>

#include "../RowName.h"
#include "AnimFixtures.h"

namespace rh::anim {
namespace {

using test::clipFromJson;
using test::emptyLibrary;

// "Fast" reuses the "beat" clip at 1.2 times speed, so its playback rate is the state speed times
// the controller speed, while "Loop" and "Once" add no factor of their own.
const char* kController = R"({
  "name": "events",
  "default_state": "Loop",
  "states": [
    {"name": "Loop", "clip": "beat"},
    {"name": "Once", "clip": "strike"},
    {"name": "Fast", "clip": "beat", "speed": 1.2}
  ]
})";

struct Rig {
    Rig() {
        // At a length of 1.0 the event times equal normalized positions, which lets the tests
        // compare them directly. "Start" at 0.0 lies right on the loop boundary, where double or
        // missed firing is most likely.
        clips.add(clipFromJson(R"({"name": "beat", "length": 1.0, "loop": true, "events": [
            {"t": 0.0, "fn": "Start"}, {"t": 0.1, "fn": "Early"},
            {"t": 0.5, "fn": "Middle"}, {"t": 0.9, "fn": "Late"}]})"));
        // This clip does not loop, and "End" sits exactly at its length, a position that playback
        // reaches but never goes beyond.
        clips.add(clipFromJson(R"({"name": "strike", "length": 0.5, "events": [
            {"t": 0.0, "fn": "Start"}, {"t": 0.3, "fn": "Middle"}, {"t": 0.5, "fn": "End"}]})"));
        // Both clips go into the library before the controller definition is built from it, since
        // its states name them.
        def = test::controllerFromJson(kController, clips);
    }
    ClipLibrary clips = emptyLibrary();
    std::shared_ptr<const ControllerDef> def;
    Skeleton skeleton = makeHumanSkeleton({});
};

struct SpeedCase {
    float controllerSpeed;
    const char* state;
    float frame;
};
// Adding 0.5 before the cast rounds to the nearest whole rate, so a 1/60 frame prints as 60 even
// if the division lands just below it.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.state << "_speed_" << c.controllerSpeed << "_at_" << int(1 / c.frame + 0.5f) << "_fps";
}

class EventsOncePerPass : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(EventsOncePerPass, AtAnySpeedAndFrameLength) {
    Rig rig;
    Animator a(rig.def, rig.skeleton);
    const SpeedCase c = GetParam();
    a.setSpeed(c.controllerSpeed);
    a.play(c.state);
    // Read after play(), so that it is the speed of the state under test.
    const float stateSpeed = a.currentState().speed;

    // Play to 3.37 passes, clear of any event position.
    const double endPasses = 3.37;
    // One pass lasts one second at speed 1, so time is passes over the combined speed. "Fast" at
    // 1.2 runs at 1.44 and needs about 2.34 s.
    const double seconds = endPasses / (c.controllerSpeed * stateSpeed);
    std::map<std::string, std::vector<double>> fired;  // name -> normalized time after the frame
    double played = 0;
    while (played + 1e-9 < seconds) {
        // The last frame is cut to the time left. At speed 1.2 with 0.25 s frames, eleven full
        // frames reach 2.75 s and the twelfth lasts about 0.058 s.
        const float dt = static_cast<float>(std::min<double>(c.frame, seconds - played));
        a.update(dt);
        played += dt;
        for (const FiredEvent& e : a.events())
            fired[e.event->function].push_back(a.currentState().normalizedTime);
    }
    // The counts below hold only if playback really stopped at 3.37, so a miss ends the test here.
    ASSERT_NEAR(a.currentState().normalizedTime, endPasses, 1e-3);

    const std::map<std::string, double> positions = {
        {"Start", 0.0}, {"Early", 0.1}, {"Middle", 0.5}, {"Late", 0.9}};
    for (const auto& [name, p] : positions) {
        // Indexing creates an empty list for an event that never fired, so the count check reports
        // it. "Middle" expects floor(3.37 - 0.5) + 1 = 3 firings, at 0.5, 1.5 and 2.5; "Start"
        // expects 4.
        const auto& times = fired[name];
        // Positions p, p+1, p+2, ... before 3.37.
        EXPECT_EQ(times.size(), static_cast<std::size_t>(std::floor(endPasses - p)) + 1) << name;
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Fired in the frame that crossed pass i's position.
            EXPECT_GE(times[i], i + p) << name << " pass " << i;
            // The longest frame here covers 0.25 * 1.44 = 0.36 passes, so the frame that crosses a
            // position ends less than half a pass beyond it.
            EXPECT_LT(times[i], i + p + 0.5) << name << " pass " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventsOncePerPass,
                         ::testing::Values(SpeedCase{1.0f, "Loop", 1 / 60.0f},
                                           SpeedCase{0.65f, "Loop", 1 / 60.0f},
                                           SpeedCase{1.2f, "Loop", 1 / 60.0f},
                                           SpeedCase{0.65f, "Fast", 1 / 60.0f},
                                           SpeedCase{1.0f, "Loop", 0.25f}, SpeedCase{0.65f, "Loop", 0.25f},
                                           SpeedCase{1.2f, "Loop", 0.25f}, SpeedCase{1.2f, "Fast", 0.25f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                             // Test names may not contain a decimal point, so speed becomes a
                             // percentage and the frame whole milliseconds: 0.65 gives 65, and
                             // 1/60 s gives 16.
                             const SpeedCase& c = info.param;
                             return std::string(c.state) + "_speed" +
                                    std::to_string(static_cast<int>(c.controllerSpeed * 100)) + "_frame" +
                                    std::to_string(static_cast<int>(c.frame * 1000)) + "ms";
                         });

std::vector<std::string> namesOf(const Animator& a) {
    std::vector<std::string> names;
    for (const FiredEvent& e : a.events()) names.push_back(e.event->function);
    return names;
}

TEST(Events, LongFrameAcrossTheWrapFiresBothSidesInOrder) {
    Rig rig;
    Animator a(rig.def, rig.skeleton);
    a.play("Loop", 0.86);
    a.update(0.25f);  // 0.86 -> 1.11
    EXPECT_EQ(namesOf(a), (std::vector<std::string>{"Late", "Start", "Early"}));
    // "Early" at 1.1 is already behind and "Middle" at 1.5 is still ahead, so nothing lies in this
    // span.
    a.update(0.25f);  // 1.11 -> 1.36
    EXPECT_TRUE(namesOf(a).empty());
}

TEST(Events, ClampedClipFiresEachOnceIncludingItsEnd) {
    Rig rig;
    Animator a(rig.def, rig.skeleton);
    a.play("Once");
    std::vector<std::string> all;
    // Twelve frames make 3 s, six times the clip's length. The second frame lands exactly on the
    // end, and the remaining ten must not fire "End" again. Names are gathered after each update
    // because events() covers only the latest one.
    for (int i = 0; i < 12; ++i) {
        a.update(0.25f);
        for (const std::string& n : namesOf(a)) all.push_back(n);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"Start", "Middle", "End"}));
}

TEST(Events, PausedPlaybackFiresNothing) {
    Rig rig;
    Animator a(rig.def, rig.skeleton);
    a.setSpeed(0);
    for (int i = 0; i < 5; ++i) {
        a.update(0.1f);
        EXPECT_TRUE(a.events().empty());
    }
    a.setSpeed(1);
    // 0.05 s stops short of "Early" at 0.1, so only the event at the starting position can appear.
    a.update(0.05f);
    EXPECT_EQ(namesOf(a), std::vector<std::string>{"Start"}) << "held events fire once playback moves";
}

}  // namespace
}  // namespace rh::anim
