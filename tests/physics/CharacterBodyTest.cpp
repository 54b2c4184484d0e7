/*
 * Drives capsule-shaped fighters through a physics world with a roped ring and checks where they
 * end up. Each move goes through moveAndSlide, which resolves contacts at once and returns the
 * position reached, while world.step closes the physics step from which velocity is measured.
 * setPosition places a body without resolving contacts, so an overlap it creates lasts until that
 * body's next move. Long loops check their limits after every step, so a brief crossing fails even
 * if a later step would correct it.
 */
#include <ostream>
#include <random>

#include "RingFixture.h"
#include "content/ArenaLayout.h"
#include "platform/physics/CharacterBody.h"

namespace rh::physics::test {
namespace {

using CharacterBodies = RingWorld;

// The capsule's edge may touch the rope line but never cross it.
void expectInsideRopes(const CharacterBody& body) {
    const glm::vec3 p = body.position();
    // The body's centre has to stay one radius short of the rope line, with 1 mm of slack for
    // contact rounding. The ring is square and centred on the origin, so x and z can be checked
    // separately with the same limit.
    const float limit = arena::kRopeOffset - body.radius() + 1e-3f;
    EXPECT_LE(std::abs(p.x), limit) << p.x << "," << p.z;
    EXPECT_LE(std::abs(p.z), limit) << p.x << "," << p.z;
}

TEST_F(CharacterBodies, MoveFreelyInTheOpenIgnoringTheVerticalPart) {
    CharacterBody body(world, 0, 1.8f);
    body.setPosition({0, 0, -0.8f});
    // Starting from z = -0.8, the 0.2 step ends at -0.6. The 0.5 upward is dropped, so y stays 0.
    const glm::vec3 reached = body.moveAndSlide({0.3f, 0.5f, 0.2f});
    EXPECT_NEAR(reached.x, 0.3f, 1e-5f);
    EXPECT_NEAR(reached.y, 0.0f, 1e-6f);
    EXPECT_NEAR(reached.z, -0.6f, 1e-5f);
    EXPECT_EQ(body.position(), reached);
}

struct DriveCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 stepDelta;  // per physics step
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class DrivenIntoTheRopes : public CharacterBodies, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DrivenIntoTheRopes, StaysInsideTheRing) {
    CharacterBody body(world, 0, 1.8f);
    body.setPosition(GetParam().start);
    // At 0.1 a step, 200 steps ask for 20 units of travel, so the body spends most of the run
    // pressed against the ropes.
    for (int i = 0; i < 200; ++i) {
        body.moveAndSlide(GetParam().stepDelta);
        world.step(kStep);
        expectInsideRopes(body);
    }
    // It got there rather than stopping early.
    const glm::vec3 p = body.position();
    // Without this check a body that never moved would pass. The larger of the two coordinates is
    // used because the cases end at different sides, and 0.2 is allowed for where it comes to
    // rest.
    EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), arena::kRopeOffset - body.radius() - 0.2f);
}

// Sprinting has the longest single step, 0.4, and the corner cases press on two ropes at once. The
// last argument turns each name into a test name suffix, so names must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, DrivenIntoTheRopes,
                         ::testing::Values(DriveCase{"East", {0, 0, 0}, {0.1f, 0, 0}},
                                           DriveCase{"West", {0, 0, 0.5f}, {-0.1f, 0, 0}},
                                           DriveCase{"North", {1, 0, 0}, {0, 0, 0.1f}},
                                           DriveCase{"South", {0, 0, 0}, {0, 0, -0.1f}},
                                           DriveCase{"Sprinting", {0, 0, 0}, {0.4f, 0, 0}},
                                           DriveCase{"CornerNE", {0, 0, 0}, {0.08f, 0, 0.08f}},
                                           DriveCase{"CornerSW", {0.5f, 0, 0}, {-0.08f, 0, -0.07f}},
                                           DriveCase{"Shallow", {0, 0, -2.5f}, {0.1f, 0, -0.01f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterBodies, SlidesAlongARopeInsteadOfStopping) {
    CharacterBody body(world, 0, 1.8f);
    body.setPosition({2.6f, 0, 0});
    // The moves ask for 1.0 along both axes. The rope cuts the x part short, but z has to gain
    // nearly the full 1.0.
    for (int i = 0; i < 20; ++i) body.moveAndSlide({0.05f, 0, 0.05f});
    EXPECT_NEAR(body.position().z, 1.0f, 0.05f);
    expectInsideRopes(body);
}

TEST_F(CharacterBodies, OnceAgainstTheRopesOrTheOtherFighterItStillMovesAwayAndAlong) {
    CharacterBody body(world, 0, 1.8f);
    CharacterBody other(world, 1, 1.8f);
    other.setPosition({0, 0, 0});
    body.setPosition({0, 0, -1.0f});
    for (int i = 0; i < 10; ++i) body.moveAndSlide({0, 0, 0.1f});  // up against the other
    // The first step runs sideways to the contact and the second backs away from it. Each must
    // cover its full 0.05, which fails if a touching body sticks or is pushed by the contact.
    for (const glm::vec3& step : {glm::vec3(0.05f, 0, 0), glm::vec3(0, 0, -0.05f)}) {
        const glm::vec3 before = body.position();
        body.moveAndSlide(step);
        EXPECT_NEAR(glm::length(body.position() - before), 0.05f, 2e-3f);
    }
    body.setPosition({0, 0, -2.0f});
    // These moves ask for z = -4, well past the ropes, so the body is resting against them when
    // the loop ends.
    for (int i = 0; i < 20; ++i) body.moveAndSlide({0, 0, -0.1f});  // up against the ropes
    for (const glm::vec3& step : {glm::vec3(0.05f, 0, 0), glm::vec3(0, 0, 0.05f)}) {
        const glm::vec3 before = body.position();
        body.moveAndSlide(step);
        EXPECT_NEAR(glm::length(body.position() - before), 0.05f, 1e-4f);
    }
}

TEST_F(CharacterBodies, TwoFightersDrivenTogetherNeverOverlap) {
    CharacterBody player(world, 0, 1.8f);
    CharacterBody opponent(world, 1, 1.75f);
    player.setPosition({0, 0, -0.8f});
    opponent.setPosition({0.1f, 0, 0.8f});
    // Two upright capsules touch when their centres are the sum of the radii apart horizontally.
    // The 2 mm is tolerance for the contact solution.
    const float minGap = player.radius() + opponent.radius() - 2e-3f;
    for (int i = 0; i < 150; ++i) {
        // The fighters close 0.24 of the 1.6 between them each step, so they meet within seven
        // steps. The small opposite x parts add a sideways push to the contact.
        player.moveAndSlide({0.01f, 0, 0.12f});
        opponent.moveAndSlide({-0.01f, 0, -0.12f});
        world.step(kStep);
        const glm::vec3 d = opponent.position() - player.position();
        // ASSERT ends the test at the first overlap and names the step, where EXPECT would go on
        // to report every later one too.
        ASSERT_GE(glm::length(glm::vec2(d.x, d.z)), minGap) << "step " << i;
        expectInsideRopes(player);
        expectInsideRopes(opponent);
    }
}

// Fighters chasing each other round the ring at random, often into corners.
TEST_F(CharacterBodies, RandomChasesNeverOverlapOrLeaveTheRing) {
    CharacterBody player(world, 0, 1.8f);
    CharacterBody opponent(world, 1, 1.9f);
    player.setPosition({0, 0, -0.8f});
    opponent.setPosition({0, 0, 0.8f});
    // A fixed seed repeats the same chase on each run, so a failing step can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.08f, 0.08f);
    glm::vec3 goal(2.8f, 0, 2.8f);
    const float minGap = player.radius() + opponent.radius() - 2e-3f;
    for (int i = 0; i < 600; ++i) {
        // The opponent gets a new goal every 60 steps. Jitter of up to 0.08 times 40 puts it as
        // far as 3.2 from the centre on each axis, which sends the chase toward the ropes and
        // corners.
        if (i % 60 == 0) goal = glm::vec3(jitter(rng), 0, jitter(rng)) * 40.0f;
        const glm::vec3 toGoal = goal - opponent.position();
        const glm::vec3 chase = opponent.position() - player.position();
        // The small x offset keeps normalize from dividing by zero when the opponent stands
        // exactly on its goal. The player's chase vector needs none, because the gap check below
        // keeps the two centres apart.
        opponent.moveAndSlide(0.1f * glm::normalize(toGoal + glm::vec3(1e-3f, 0, 0)) +
                              glm::vec3(jitter(rng), 0, jitter(rng)));
        player.moveAndSlide(0.12f * glm::normalize(chase) + glm::vec3(jitter(rng), 0, jitter(rng)));
        world.step(kStep);
        const glm::vec3 d = opponent.position() - player.position();
        ASSERT_GE(glm::length(glm::vec2(d.x, d.z)), minGap) << "step " << i;
        expectInsideRopes(player);
        expectInsideRopes(opponent);
    }
}

TEST_F(CharacterBodies, ATeleportIntoTheOtherFighterIsPushedOutOnTheNextMove) {
    CharacterBody a(world, 0, 1.8f);
    CharacterBody b(world, 1, 1.8f);
    a.setPosition({0, 0, 0});
    b.setPosition({0.1f, 0, 0.1f});
    // Even a zero move resolves overlaps. The centres start only about 0.14 apart, and b alone is
    // moved out.
    b.moveAndSlide({0, 0, 0});
    const glm::vec3 d = b.position() - a.position();
    EXPECT_GE(glm::length(glm::vec2(d.x, d.z)), a.radius() + b.radius() - 2e-3f);
}

TEST_F(CharacterBodies, WithCollisionOffTheOtherFighterWalksThrough) {
    CharacterBody a(world, 0, 1.8f);
    CharacterBody b(world, 1, 1.8f);
    a.setPosition({0, 0, 0});
    b.setPosition({0, 0, 1.0f});
    a.setCollisionEnabled(false);
    // Collision is switched off on a, yet it is b that moves freely. Twenty steps of 0.1 take it
    // from z = 1 to exactly -1, so a neither blocked nor deflected it.
    for (int i = 0; i < 20; ++i) b.moveAndSlide({0, 0, -0.1f});
    EXPECT_NEAR(b.position().z, -1.0f, 1e-4f);
    a.setCollisionEnabled(true);
    // Back on: b's next move gets it out of a.
    b.setPosition({0, 0, 0.2f});
    b.moveAndSlide({0, 0, 0});
    EXPECT_GE(glm::length(b.position() - a.position()), a.radius() + b.radius() - 2e-3f);
}

struct SpeedCase {
    glm::vec3 velocity;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << "(" << c.velocity.x << ", " << c.velocity.z << ") m/s";
}

// Speeds are turned into steps by multiplying with kStep, and the velocity read back after
// world.step must match on x and z. The zero case checks that a resting body reports no drift.
class MeasuredVelocity : public CharacterBodies, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MeasuredVelocity, MatchesTheSpeedItWasMovedAt) {
    CharacterBody body(world, 0, 1.8f);
    body.setPosition({-1, 0, -1});
    const glm::vec3 v = GetParam().velocity;
    for (int i = 0; i < 10; ++i) {
        body.moveAndSlide(v * kStep);
        world.step(kStep);
    }
    EXPECT_NEAR(body.velocity().x, v.x, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body.velocity().z, v.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MeasuredVelocity,
                         ::testing::Values(SpeedCase{{0, 0, 0}}, SpeedCase{{1.5f, 0, 0}},
                                           SpeedCase{{-0.7f, 0, 2.0f}}, SpeedCase{{0, 0, -4.0f}}));

TEST_F(CharacterBodies, VelocityDropsToTheWallSpeedWhenBlockedAndTeleportsDoNotCount) {
    CharacterBody body(world, 0, 1.8f);
    body.setPosition({2.7f, 0, 0});
    for (int i = 0; i < 20; ++i) {
        body.moveAndSlide({0.05f, 0, 0});
        world.step(kStep);
    }
    // The body is still asked to move 0.05 each step, so a velocity near zero shows that it is
    // measured from the distance covered, not from the distance requested.
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
    body.setPosition({-2, 0, 0});
    // Checked both right after the teleport and after the next step, since the jump could
    // otherwise show up as a huge speed once the step is measured.
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    world.step(kStep);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace rh::physics::test
