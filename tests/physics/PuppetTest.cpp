/*
 * Drives ragdoll puppets inside the fixture's ring and checks how they pass between following an
 * animated pose, chasing it with physics and lying limp. A test feeds a Puppet target poses
 * between world steps, often through run(), switches its state or behaviour, then reads back bone
 * matrices, mode or pelvis position. The order of feeding and stepping matters, because the puppet
 * derives its velocity from successive poses. One parameterised fall is repeated over a table of
 * starts, speeds, poses and heights.
 */
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <ostream>
#include <utility>

#include "RingFixture.h"
#include "platform/physics/CharacterBody.h"

namespace rh::physics::test {
namespace {

using anim::Bone;
using anim::boneIndex;

using Puppets = RingWorld;

// glm's first index is the column, so a reported [3][0] is the x of the translation. ASSERT_NEAR
// returns from this helper alone: the first bad element is reported and the calling test carries
// on.
void expectSameMatrix(const glm::mat4& a, const glm::mat4& b, float tolerance, const char* what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            ASSERT_NEAR(a[c][r], b[c][r], tolerance) << what << " [" << c << "][" << r << "]";
}

TEST_F(Puppets, AliveBodiesFollowTheAnimatedPoseExactly) {
    Puppet puppet(world, skeleton, 0);
    const glm::mat4 object = objectAt({0.5f, 0, -0.8f}, 0.7f);
    run(puppet, object, 3);
    EXPECT_EQ(puppet.mode(), PuppetMode::Kinematic);
    // boneWorld() is in world space and the standing pose in model space, so the expected side
    // needs the object matrix.
    for (Bone b : {Bone::Hips, Bone::Head, Bone::ForearmR, Bone::ShinL})
        expectSameMatrix(puppet.boneWorld(b), object * standing[boneIndex(b)], 1e-4f,
                         anim::kBoneNames[boneIndex(b)].data());
    ModelPose out;
    puppet.outputModelPose(object, out);
    for (int i = 0; i < anim::kBoneCount; ++i) expectSameMatrix(out[i], standing[i], 1e-6f, "out");
}

TEST_F(Puppets, VelocityIsTrackedFromSuccessiveTargetPoses) {
    Puppet puppet(world, skeleton, 0);
    for (int i = 0; i < 5; ++i) {
        // The pose moves 2.0 * 0.02 = 0.04 along x per step, from -1.0 at i = 0 to -0.84 at i = 4.
        puppet.setTargetPose(objectAt({-1.0f + 2.0f * kStep * i, 0, 0}), standing);
        world.step(kStep);
    }
    EXPECT_NEAR(puppet.targetVelocity(Bone::Hips).x, 2.0f, 1e-3f);
    EXPECT_NEAR(puppet.targetVelocity(Bone::Head).z, 0.0f, 1e-3f);
    // A pose given twice in one step, and a step without a pose, keep the speed right.
    puppet.setTargetPose(objectAt({0.0f, 0, 0}), standing);
    // Replaces the pose at 0.0 before the world has stepped. Measured from the last stepped pose
    // this gives (-0.8 + 0.84) / 0.02 = 2; measured from the replaced one it would give -40.
    puppet.setTargetPose(objectAt({-1.0f + 2.0f * kStep * 5, 0, 0}), standing);
    EXPECT_NEAR(puppet.targetVelocity(Bone::Hips).x, 2.0f, 1e-3f);
    world.step(kStep);
    world.step(kStep);
    // Two steps have passed since the pose at -0.8, so the way to -0.72 counts over 0.04 seconds:
    // 0.08 / 0.04 = 2. Dividing by a single step would give 4.
    puppet.setTargetPose(objectAt({-1.0f + 2.0f * kStep * 7, 0, 0}), standing);
    EXPECT_NEAR(puppet.targetVelocity(Bone::Hips).x, 2.0f, 1e-3f);
}

TEST_F(Puppets, AKnockedOutPuppetCarriesOnWithThePosesVelocity) {
    Puppet puppet(world, skeleton, 0);
    for (int i = 0; i < 5; ++i) {
        puppet.setTargetPose(objectAt({-1.0f + 3.0f * kStep * i, 0, 0}), standing);
        world.step(kStep);
    }
    // This pose is fed without a step, so the puppet goes limp with a fresh target velocity of 3
    // and the next step is the first it takes as a ragdoll.
    puppet.setTargetPose(objectAt({-1.0f + 3.0f * kStep * 5, 0, 0}), standing);
    const float before = puppet.pelvisPosition().x;
    puppet.setState(PuppetState::Dead);
    world.step(kStep);
    EXPECT_NEAR((puppet.pelvisPosition().x - before) / kStep, 3.0f, 0.3f);
}

struct KnockoutCase {
    const char* name;
    glm::vec3 start;
    float yaw;
    glm::vec3 velocity;  // of the fighter as it goes down
    PoseKind pose = PoseKind::Standing;
    float height = 1.80f;
};

void PrintTo(const KnockoutCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in ::testing::Test a
// second time, as RingWorld already derives from it.
class KnockedOut : public Puppets, public ::testing::WithParamInterface<KnockoutCase> {};

// Goes down while moving at the case's velocity and lies still on the mat,
// inside the ropes, within three seconds.
TEST_P(KnockedOut, LandsOnTheMatInsideTheRing) {
    const KnockoutCase& c = GetParam();
    // Skeleton and pose are replaced before the puppet is built, and run() further down feeds the
    // replaced pose too.
    skeleton = anim::makeHumanSkeleton({c.height});
    standing = poseOf(skeleton, c.pose);
    Puppet puppet(world, skeleton, 0);
    glm::vec3 at = c.start;
    // Five poses give the puppet a velocity to fall with. FlungAtTheRope moves 7 * 0.02 = 0.14 a
    // step, is fed from x = 1.5 to 2.06 and leaves `at` at 2.2, where the later poses stay.
    for (int i = 0; i < 5; ++i) {
        puppet.setTargetPose(objectAt(at, c.yaw), standing);
        world.step(kStep);
        at += c.velocity * kStep;
    }
    puppet.setState(PuppetState::Dead);
    EXPECT_EQ(puppet.mode(), PuppetMode::Limp);
    float lowest = 10.0f;
    for (int i = 0; i < 150; ++i) {
        puppet.setTargetPose(objectAt(at, c.yaw), standing);  // the animation goes on regardless
        world.step(kStep);
        const glm::vec3 p = puppet.pelvisPosition();
        lowest = std::min(lowest, p.y);
        ASSERT_TRUE(insideRing(p)) << "step " << i << " at " << p.x << "," << p.z;
        ASSERT_GT(p.y, 0.05f) << "pelvis sank into the mat at step " << i;
    }
    const glm::vec3 p = puppet.pelvisPosition();
    EXPECT_GE(p.y, 0.05f);
    EXPECT_LE(p.y, 0.35f);
    ModelPose out;
    // With an identity object matrix, model space is world space, so column 3 of a bone's matrix
    // is its joint's place in the ring.
    puppet.outputModelPose(glm::mat4(1.0f), out);
    for (int i = 0; i < anim::kBoneCount; ++i) {
        const glm::vec3 joint(out[i][3]);
        EXPECT_TRUE(insideRing(joint)) << anim::kBoneNames[i];
        EXPECT_GT(joint.y, -0.05f) << anim::kBoneNames[i];
        EXPECT_LT(joint.y, 0.7f) << anim::kBoneNames[i];
    }
    // Knees bent backwards only, elbows forwards only (bind pose straight = 0).
    const auto flexion = [&](Bone parent, Bone child) {
        glm::quat q =
            glm::quat_cast(glm::mat3(glm::inverse(puppet.boneWorld(parent)) * puppet.boneWorld(child)));
        // q and -q are the same rotation. Keeping w at zero or above picks the angle between -pi
        // and pi; otherwise a knee bent by 0.3 could read as 0.3 - 2 pi.
        if (q.w < 0) q = -q;
        // The turn about x: a bend of 0.3 has x = sin(0.15) and w = cos(0.15), and twice their
        // atan2 gives 0.3 back.
        return 2.0f * std::atan2(q.x, q.w);
    };
    // A knee bends as a positive turn about x and an elbow as a negative one, so the two ranges
    // mirror each other, with 0.15 allowed past straight.
    for (auto [thigh, shin] : {std::pair{Bone::ThighL, Bone::ShinL}, {Bone::ThighR, Bone::ShinR}}) {
        EXPECT_GT(flexion(thigh, shin), -0.15f);
        EXPECT_LT(flexion(thigh, shin), 2.75f);
    }
    for (auto [upper, fore] :
         {std::pair{Bone::UpperArmL, Bone::ForearmL}, {Bone::UpperArmR, Bone::ForearmR}}) {
        EXPECT_LT(flexion(upper, fore), 0.15f);
        EXPECT_GT(flexion(upper, fore), -2.75f);
    }
    // It comes to rest within a few more seconds (a leg may still slide off
    // a rope), close to where it lay.
    for (int i = 0; i < 250 && !puppet.resting(); ++i) run(puppet, objectAt(at, c.yaw), 1);
    EXPECT_TRUE(puppet.resting());
    EXPECT_LT(glm::length(puppet.pelvisPosition() - p), 0.1f);
}

// The lambda makes a case's name part of the test name, so names must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Falls, KnockedOut,
    ::testing::Values(KnockoutCase{"StandingStill", {0, 0, -0.8f}, 0.0f, {0, 0, 0}},
                      KnockoutCase{"Staggering", {0.3f, 0, 0.8f}, glm::pi<float>(), {0, 0, 1.2f}},
                      KnockoutCase{"AtTheRope", {2.6f, 0, 0}, 1.5f, {0, 0, 0}},
                      KnockoutCase{"FlungAtTheRope", {1.5f, 0, 0.5f}, -1.5f, {7.0f, 0, 0}},
                      KnockoutCase{"FlungIntoTheCorner", {2.0f, 0, 2.0f}, 0.8f, {5, 0, 5}},
                      KnockoutCase{"InGuard", {0, 0, 0}, 0.3f, {0, 0, -0.5f}, PoseKind::Guard},
                      KnockoutCase{"MidKick", {-1, 0, 1}, 2.0f, {0, 0, 0}, PoseKind::HighKick},
                      KnockoutCase{"ArmsPastTheirLimits", {1, 0, -2}, 0.0f, {0, 0, -2}, PoseKind::ArmsUp},
                      KnockoutCase{"ShortFighter", {0, 0, 0}, 0.0f, {0, 0, 1}, PoseKind::Guard, 1.55f},
                      KnockoutCase{
                          "TallFighterAtTheRope", {0, 0, -2.5f}, 0.0f, {0, 0, -3}, PoseKind::Guard, 2.05f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Puppets, AHardShoveTowardsTheRopesStillLeavesItInside) {
    Puppet puppet(world, skeleton, 0);
    run(puppet, objectAt({2.2f, 0, -1.0f}), 2);
    puppet.setState(PuppetState::Dead);
    // From x = 2.2 there is 0.9 left to the 3.1 limit of insideRing(), and the largest part of
    // both impulses points that way.
    puppet.addImpulse(Bone::Chest, {900.0f, 250.0f, 0});
    puppet.addImpulse(Bone::Hips, {600.0f, 0, -100.0f});
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        ModelPose out;
        puppet.outputModelPose(glm::mat4(1.0f), out);
        for (int b = 0; b < anim::kBoneCount; ++b)
            ASSERT_TRUE(insideRing(glm::vec3(out[b][3]))) << anim::kBoneNames[b] << " step " << i;
    }
    EXPECT_LE(puppet.pelvisPosition().y, 0.35f);
}

TEST_F(Puppets, AliveAgainSnapsBackOntoTheAnimatedPose) {
    Puppet puppet(world, skeleton, 0);
    const glm::mat4 object = objectAt({0, 0, 0.8f}, glm::pi<float>());
    run(puppet, object, 2);
    puppet.setState(PuppetState::Dead);
    run(puppet, object, 60);
    // Makes sure the body has gone down; the comparison below would otherwise also pass for a
    // puppet that had stayed upright.
    ASSERT_LT(puppet.pelvisPosition().y, 0.6f);
    puppet.setState(PuppetState::Alive);
    EXPECT_EQ(puppet.mode(), PuppetMode::Kinematic);
    run(puppet, object, 3);
    for (Bone b : {Bone::Hips, Bone::Chest, Bone::UpperArmL, Bone::ThighR})
        expectSameMatrix(puppet.boneWorld(b), object * standing[boneIndex(b)], 1e-4f,
                         anim::kBoneNames[boneIndex(b)].data());
    ModelPose out;
    puppet.outputModelPose(object, out);
    for (int i = 0; i < anim::kBoneCount; ++i) expectSameMatrix(out[i], standing[i], 1e-6f, "out");
}

TEST_F(Puppets, DeadPoseKeepsBodilessBonesOnTheirAnimatedOffsets) {
    Puppet puppet(world, skeleton, 0);
    // This is the identity matrix, so the model-space output can be compared with boneWorld()
    // directly.
    const glm::mat4 object = objectAt({0, 0, 0});
    run(puppet, object, 2);
    puppet.setState(PuppetState::Dead);
    run(puppet, object, 40);
    ModelPose out;
    puppet.outputModelPose(object, out);
    for (Bone b : {Bone::Hips, Bone::Head, Bone::ShinR})
        expectSameMatrix(out[boneIndex(b)], puppet.boneWorld(b), 1e-4f, "body bone");
    for (Bone b : {Bone::Spine, Bone::Neck, Bone::ShoulderL, Bone::HandR, Bone::FootL}) {
        const int i = boneIndex(b);
        const int p = anim::kBoneParents[i];
        // The parent's inverse cancels the ragdoll's own motion and leaves the bone's offset from
        // its parent, which must equal that of the standing pose.
        expectSameMatrix(glm::inverse(out[p]) * out[i], glm::inverse(standing[p]) * standing[i], 1e-4f,
                         anim::kBoneNames[i].data());
    }
}

TEST_F(Puppets, OwnCapsuleLetsItsRagdollCollapseWhereItStands) {
    // Capsule and puppet both carry fighter index 0. In the next test the capsule has index 1, and
    // there it does block the ragdoll.
    CharacterBody own(world, 0, skeleton.height);
    own.setPosition({0, 0, 0});
    Puppet puppet(world, skeleton, 0);
    run(puppet, objectAt({0, 0, 0}), 2);
    puppet.setState(PuppetState::Dead);
    run(puppet, objectAt({0, 0, 0}), 150);
    const glm::vec3 p = puppet.pelvisPosition();
    EXPECT_LT(p.y, 0.35f);
    // Inside the capsule's footprint: the two never pushed each other apart.
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), own.radius());
}

TEST_F(Puppets, TheOpponentsCapsuleStopsAFallingRagdoll) {
    CharacterBody other(world, 1, skeleton.height);
    const glm::vec3 opponent(0, 0, -0.75f);
    other.setPosition(opponent);
    Puppet puppet(world, skeleton, 0);
    // Staggering backwards (-z) into the opponent as it goes down.
    for (int i = 0; i < 5; ++i) {
        puppet.setTargetPose(objectAt({0, 0, -0.03f * i}), standing);
        world.step(kStep);
    }
    puppet.setState(PuppetState::Dead);
    float closest = 10.0f;
    for (int i = 0; i < 100; ++i) {
        puppet.setTargetPose(objectAt({0, 0, 0}), standing);
        world.step(kStep);
        for (const PuppetBodySpec& body : puppet.rig().bodies) {
            // The offset's fourth column is the body's centre in bone space. Height is left out of
            // the distance so that d compares directly with the capsule's radius.
            const glm::vec3 c(puppet.boneWorld(body.bone) * body.offset[3]);
            const float d = glm::length(glm::vec2(c.x - opponent.x, c.z - opponent.z));
            closest = std::min(closest, d);
            ASSERT_GT(d, other.radius()) << anim::kBoneNames[boneIndex(body.bone)] << " step " << i;
        }
    }
    // Without this bound a ragdoll that fell the other way would pass as well.
    EXPECT_LT(closest, other.radius() + 0.2f);  // it did lean on the opponent
}

TEST_F(Puppets, ARestingRagdollIsStillPushedByTheOtherFighter) {
    Puppet puppet(world, skeleton, 0);
    run(puppet, objectAt({0, 0, 0}), 2);
    puppet.setState(PuppetState::Dead);
    for (int i = 0; i < 300 && !puppet.resting(); ++i) world.step(kStep);
    ASSERT_TRUE(puppet.resting());
    const glm::vec3 lying = puppet.pelvisPosition();
    CharacterBody other(world, 1, skeleton.height);
    other.setPosition({lying.x - 1.5f, 0, lying.z});
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.03 make 1.8 and the capsule starts 1.5 away, so its path leads past the
        // place where the pelvis lies.
        other.moveAndSlide({0.03f, 0, 0});
        world.step(kStep);
    }
    EXPECT_FALSE(puppet.resting());
    EXPECT_GT(puppet.pelvisPosition().x - lying.x, 0.1f);
}

TEST_F(Puppets, ActiveModeChasesThePoseAndLosesBalanceBeyondTheKnockOutDistance) {
    Puppet puppet(world, skeleton, 0);
    run(puppet, objectAt({0, 0, 0}), 2);
    puppet.setNormalMode(NormalMode::Active);
    EXPECT_EQ(puppet.mode(), PuppetMode::Active);
    run(puppet, objectAt({0.2f, 0, 0}), 20);
    EXPECT_NEAR(puppet.pelvisPosition().x, 0.2f, 0.02f);
    EXPECT_FALSE(puppet.lostBalance());

    // A jump of the pose further than the knock-out distance throws it.
    puppet.setKnockOutDistance(1.0f);
    // The pelvis is near 0.2, so the pose is now about 2.3 away, well over the limit of 1.0.
    run(puppet, objectAt({2.5f, 0, 0}), 2);
    EXPECT_TRUE(puppet.lostBalance());
    EXPECT_EQ(puppet.mode(), PuppetMode::Limp);
    // Mode and state are separate: a lost balance makes the mode Limp but leaves the state Alive,
    // so the recovery below needs no setState() call.
    EXPECT_EQ(puppet.state(), PuppetState::Alive);
    // It gets up by itself once it has lain there a while.
    run(puppet, objectAt({2.5f, 0, 0}), 110);
    EXPECT_FALSE(puppet.lostBalance());
    EXPECT_EQ(puppet.mode(), PuppetMode::Active);
}

TEST_F(Puppets, LargeKnockOutDistanceKeepsItOnItsFeet) {
    Puppet puppet(world, skeleton, 0);
    // The jump of 2.5 that follows is far below the distance of 15 set here, so the puppet keeps
    // its balance and has 0.6 seconds to catch up.
    puppet.setBehaviour({NormalMode::Active, false, 15.0f});
    run(puppet, objectAt({0, 0, 0}), 2);
    run(puppet, objectAt({2.5f, 0, 0}), 30);
    EXPECT_FALSE(puppet.lostBalance());
    EXPECT_NEAR(puppet.pelvisPosition().x, 2.5f, 0.05f);
}

// The legs sunk into the mat touch a static object.
TEST_F(Puppets, TouchingTheRingActivatesOnlyWhenAllowed) {
    for (bool allowed : {false, true}) {
        Puppet puppet(world, skeleton, 0);
        puppet.setActivateOnStaticCollisions(allowed);
        run(puppet, objectAt({0, -0.1f, 0}), 3);
        EXPECT_EQ(puppet.mode(), allowed ? PuppetMode::Active : PuppetMode::Kinematic)
            << "allowed " << allowed;
        puppet.setActivateOnStaticCollisions(false);
        // Out of contact and no longer allowed: back to kinematic after a short while.
        run(puppet, objectAt({0, 0, 0}), 40);
        EXPECT_EQ(puppet.mode(), PuppetMode::Kinematic);
    }
}

// Arms straight out in front, as at the end of a double punch.
ModelPose punching(const anim::Skeleton& skeleton) {
    anim::Pose pose = anim::bindPose(skeleton);
    // -1.5 about x is just short of a right angle and swings an arm hanging along -y round to +z,
    // the way the fighter faces.
    pose.local[boneIndex(Bone::UpperArmL)] = glm::angleAxis(-1.5f, glm::vec3(1, 0, 0));
    pose.local[boneIndex(Bone::UpperArmR)] = glm::angleAxis(-1.5f, glm::vec3(1, 0, 0));
    ModelPose model;
    anim::computeModelSpace(skeleton, pose, model);
    return model;
}

TEST_F(Puppets, FistsInTheOtherFightersBodyActivateBothPuppets) {
    Puppet a(world, skeleton, 0);
    Puppet b(world, skeleton, 1);
    const ModelPose punch = punching(skeleton);
    // run() would step the world for one puppet at a time, so both poses are fed by hand before a
    // shared step. The half turn makes b, 0.6 away, face a.
    for (int i = 0; i < 3; ++i) {
        a.setTargetPose(objectAt({0, 0, -0.3f}), punch);
        b.setTargetPose(objectAt({0, 0, 0.3f}, glm::pi<float>()), standing);
        world.step(kStep);
    }
    EXPECT_EQ(a.mode(), PuppetMode::Active);
    EXPECT_EQ(b.mode(), PuppetMode::Active);
}

TEST_F(Puppets, TheOtherFightersCapsuleAloneDoesNotActivate) {
    Puppet a(world, skeleton, 0);
    CharacterBody other(world, 1, skeleton.height);
    // Stands where the second puppet stood in the test above, so a capsule takes the place of a
    // body with bones.
    other.setPosition({0, 0, 0.3f});
    const ModelPose punch = punching(skeleton);
    for (int i = 0; i < 3; ++i) {
        a.setTargetPose(objectAt({0, 0, -0.3f}), punch);
        world.step(kStep);
    }
    EXPECT_EQ(a.mode(), PuppetMode::Kinematic);
}

}  // namespace
}  // namespace rh::physics::test
