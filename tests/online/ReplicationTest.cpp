// The two replication components on the OnlineFight scene's fighters: their
// blocks in order with the type check, the mirror's copies before the first
// message, and the mirror's pose before and after it; the online fight's
// key strip.
#include <gtest/gtest.h>

#include "OnlineRig.h"
#include "controls/KeyHintText.h"
#include "online/MovementSync.h"
#include "online/PlayerNetworkControl.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Text.h"

namespace rh::online::test {
namespace {

// One copy alone in its room, fighters handed out: the other fighter is a
// mirror that has heard nothing yet.
struct Alone : ::testing::Test {
    OnlineRig rig;
    Device* d = nullptr;
    void SetUp() override {
        rig.a = std::make_unique<Device>(rig.server.port(), "a");
        ASSERT_TRUE(rig.until([&] { return rig.a->client().inRoom(); }));
        d = rig.a.get();
    }
    GameObject& mirror() { return *d->fighter("ClientPlayer"); }
};

TEST_F(Alone, BeforeTheFirstMessageTheMirrorShowsTheInitialCopiesAndKeepsItsScenePose) {
    User_Stats& s = d->stats("ClientPlayer");
    s.Health = 40.0f, s.Stamina = 12.0f, s.Speed = 0.7f, s.Dir = -1.0f, s.Punch = true, s.Block = true;
    d->gnc()->Spawn();
    rig.frames(3);
    EXPECT_FLOAT_EQ(s.Speed, 0.0f);
    EXPECT_FLOAT_EQ(s.Dir, 0.0f);
    EXPECT_FALSE(s.Dodge || s.Block || s.Punch || s.Kick);
    EXPECT_FLOAT_EQ(s.Health, 100.0f);
    EXPECT_FLOAT_EQ(s.Stamina, 100.0f);
    // The last received pose is still all zeros: the mirror stays where the
    // match manager put it, facing the way it faced.
    auto* sync = mirror().getComponent<MovementSync>();
    EXPECT_FALSE(sync->hasReceivedPose());
    EXPECT_EQ(sync->correctPlayerRot, glm::quat(0, 0, 0, 0));
    const glm::vec3 p = mirror().transform().position();
    const glm::quat q = mirror().transform().rotation();
    rig.frames(30);
    EXPECT_LT(glm::length(mirror().transform().position() - p), 0.05f);
    EXPECT_NEAR(glm::length(mirror().transform().rotation()), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(mirror().transform().rotation(), q)), 1.0f, 1e-3f);
    // The service sends at 60 per second once the fighters are handed out.
    EXPECT_EQ(d->client().sendRate(), 60);
    EXPECT_EQ(d->client().serializationRate(), 60);
}

TEST_F(Alone, TheInputBlockIsWrittenFromTheRecordAndReadUpToTheFirstMismatch) {
    auto* own = d->fighter("HostPlayer")->getComponent<PlayerNetworkControl>();
    User_Stats& s = d->stats("HostPlayer");
    s.Speed = 0.5f, s.Dir = -0.25f, s.Dodge = true, s.Block = true, s.Punch = true, s.Kick = false;
    s.Health = 61.0f, s.Stamina = 33.0f;
    own->SycHealth = 5.0f;  // the owner writes from the record, not its copies
    net::NetStream out;
    own->onSerializeView(out);
    // Punch, kick and dodge carry the moves the fighter began, with the
    // variant and the number of the latest, and it has begun none: the
    // flags in its record are presses it has not acted on.
    const std::vector<net::TypedValue> expected{0.5f,  -0.25f, false,           true,           false, false,
                                                61.0f, 33.0f,  std::int32_t(0), std::int32_t(0)};
    EXPECT_EQ(out.values(), expected);

    auto* copy = mirror().getComponent<PlayerNetworkControl>();
    std::vector<net::TypedValue> bad{0.5f,  -0.25f, false,           true,           true, false,
                                     61.0f, 33.0f,  std::int32_t(3), std::int32_t(1)};
    bad[3] = std::int32_t(1);  // an int32 where the block flag belongs
    net::NetStream in(bad, 2);
    copy->onSerializeView(in);
    EXPECT_FLOAT_EQ(copy->SycSpeed, 0.5f);
    EXPECT_FLOAT_EQ(copy->SycDir, -0.25f);
    EXPECT_FALSE(copy->SycDodge);
    EXPECT_FALSE(copy->SycBlock);  // the mismatch and everything after it: unchanged
    EXPECT_FALSE(copy->SycPunch);
    EXPECT_FLOAT_EQ(copy->SycHealth, 100.0f);
    EXPECT_FLOAT_EQ(copy->SycStamina, 100.0f);
    EXPECT_EQ(copy->SycStyle, 0);
    EXPECT_EQ(copy->SycMove, 0);
    EXPECT_EQ(copy->attacksArrived(), 0);
}

// Each move goes out in a few sends: it arrives once, whichever of them
// gets through, and a move whose every send was lost is not made up.
TEST_F(Alone, AMoveArrivesOnceWhicheverOfItsSendsGetsThrough) {
    auto* copy = mirror().getComponent<PlayerNetworkControl>();
    auto block = [](bool punch, bool kick, std::int32_t style, std::int32_t move) {
        return std::vector<net::TypedValue>{0.0f, 0.0f, false, false, punch, kick, 90.0f, 80.0f, style, move};
    };
    auto receive = [&](const std::vector<net::TypedValue>& values) {
        net::NetStream in(values, 2);
        copy->onSerializeView(in);
    };
    receive(block(true, false, 3, 1));  // the first send of move 1 got through
    receive(block(true, false, 3, 1));
    EXPECT_EQ(copy->attacksArrived(), 1);
    receive(block(false, true, 4, 2));  // only the last of move 2's
    receive(block(false, false, 0, 2));
    EXPECT_EQ(copy->attacksArrived(), 2);
    receive(block(false, false, 0, 3));  // move 3: all lost
    EXPECT_EQ(copy->attacksArrived(), 2);
    receive(block(true, false, 1, 4));
    EXPECT_EQ(copy->attacksArrived(), 3);
}

TEST_F(Alone, TheMovementBlockCarriesPoseAndVelocityAndStampsTheGameTime) {
    d->gnc()->Spawn();
    rig.frames(2);
    auto* sync = mirror().getComponent<MovementSync>();
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::vec3 start = mirror().transform().position();
    net::NetStream in({net::Vec3{start.x + 1.0f, 0, start.z}, net::Quat{turn.x, turn.y, turn.z, turn.w},
                       net::Vec3{0, 0, 0}},
                      2);
    sync->onSerializeView(in);
    EXPECT_TRUE(sync->hasReceivedPose());
    EXPECT_FLOAT_EQ(sync->updateTime, float(d->engine().time().gameTime));
    // Then it follows: closer every physics step, never past the target.
    rig.frames(3);
    const float gap1 = glm::length(mirror().transform().position() - sync->correctPlayerPos);
    EXPECT_LT(gap1, 1.0f);
    rig.frames(60);
    // (The mirror's own turning toward its opponent shares the rotation.)
    EXPECT_LT(glm::length(mirror().transform().position() - sync->correctPlayerPos), 0.05f);

    // A message that breaks off after the position: the rotation and the
    // velocity keep their last values, and the time stamp too.
    const float stamped = sync->updateTime;
    rig.frames(5);
    net::NetStream broken({net::Vec3{start.x, 0, start.z}, true, net::Vec3{1, 0, 0}}, 2);
    sync->onSerializeView(broken);
    EXPECT_EQ(sync->correctPlayerPos, glm::vec3(start.x, 0, start.z));
    EXPECT_NEAR(std::abs(glm::dot(sync->correctPlayerRot, turn)), 1.0f, 1e-5f);
    EXPECT_EQ(sync->currentVelocity, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(sync->updateTime, stamped);
}

TEST_F(Alone, SetNameTakesThePlayersNameAndAnUnknownNumberLeavesTheNameAlone) {
    auto* pnc = mirror().getComponent<PlayerNetworkControl>();
    const std::string before = mirror().name();
    pnc->SetName(99);
    EXPECT_EQ(mirror().name(), before);
    ASSERT_TRUE(rig.until([&] { return d->client().playerList().at(0).name == "Player Name"; }));
    pnc->SetName(d->client().localActorNumber());
    EXPECT_EQ(mirror().name(), "Player Name");
}

// There is no pause online (it would stop one copy's clock while the other
// fights on): the fight's key strip names every key but that one, where the
// offline fight's names it too.
TEST_F(Alone, TheKeyStripNamesNoPauseKeyOnline) {
    rig.frames(3);
    auto* strip = d->engine().findObjectOfType<KeyHintText>(true);
    ASSERT_TRUE(strip && strip->Label);
    EXPECT_NE(strip->Label->text.find("PUNCH"), std::string::npos) << strip->Label->text;
    EXPECT_EQ(strip->Label->text.find("PAUSE"), std::string::npos) << strip->Label->text;

    Device offline(rig.server.port(), "offline", false, "OfflineFight");
    for (int i = 0; i < 3; ++i) offline.host->frame();
    auto* offlineStrip = offline.engine().findObjectOfType<KeyHintText>(true);
    ASSERT_TRUE(offlineStrip && offlineStrip->Label);
    EXPECT_NE(offlineStrip->Label->text.find("PAUSE"), std::string::npos) << offlineStrip->Label->text;
}

}  // namespace
}  // namespace rh::online::test
