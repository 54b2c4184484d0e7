// Targets that go away while a timeline plays: destroyed by a game
// component, or unloaded by a scene change under a player that is kept
// alive. The tracks of a gone target are skipped; the others play on, and
// the end of the timeline touches nothing that is gone (the sanitizer build
// would report the read).
#include "PlayerFixture.h"
#include "platform/ui/Text.h"

namespace rh::timeline::test {
namespace {

// Every kind of track that names an object, on "Gone", and a witness
// activation track and signal on "Stays" and "Probe".
constexpr const char* kEveryTrack = R"({"duration": 2, "tracks": [
    {"type": "activation", "targetPath": "Gone", "start": 0, "end": 2, "after": "inactive"},
    {"type": "transform", "targetPath": "Gone", "keys": [
        {"time": 0, "position": [0, 0, 0]}, {"time": 2, "position": [4, 0, 0]}]},
    {"type": "subtitle", "targetPath": "Gone", "lines": [{"start": 0, "end": 2, "text": "hello"}]},
    {"type": "audio", "targetPath": "Gone", "time": 1.5, "clip": "bell"},
    {"type": "signal", "targetPath": "Gone", "time": 1.5, "method": "Ping"},
    {"type": "activation", "targetPath": "Stays", "start": 0, "end": 2, "after": "inactive"},
    {"type": "signal", "targetPath": "Probe", "time": 1.5, "method": "Ping"}]})";

class DestroyedTargetTest : public PlayerTest {
protected:
    DestroyedTargetTest() {
        gone = engine.createObject("Gone");
        gone->addComponent<SignalProbe>();
        engine.createObject("Label", gone)->addComponent<ui::Text>();
        stays = engine.createObject("Stays");
        probe = engine.createObject("Probe")->addComponent<SignalProbe>();
    }
    GameObject* gone = nullptr;
    GameObject* stays = nullptr;
    SignalProbe* probe = nullptr;
};

TEST_F(DestroyedTargetTest, TracksOfADestroyedTargetAreSkippedAndTheRestPlaysOn) {
    player->play(parse(kEveryTrack));
    runTo(0.5);
    ASSERT_TRUE(gone->activeSelf());
    const std::size_t soundsBefore = audio.oneShots().size();
    engine.destroy(gone);
    frames(2);  // the object is freed at the end of the first of them
    runToEnd();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(probe->pings, 1) << "the signal on a live target still fires";
    EXPECT_FALSE(stays->activeSelf()) << "the live target's after-end state still applies";
    EXPECT_EQ(audio.oneShots().size(), soundsBefore) << "the audio moment of a gone target is skipped";
}

TEST_F(DestroyedTargetTest, TargetDestroyedInTheFrameItsMomentFallsIsSkipped) {
    player->play(parse(kEveryTrack));
    runTo(1.5 - kStep);
    engine.destroy(gone);  // flagged now, freed at the end of this frame
    frames(1);
    runToEnd();
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(DestroyedTargetTest, StoppingAfterTheTargetWentAwayRevertsOnlyWhatIsLeft) {
    player->play(parse(kEveryTrack));
    runTo(0.25);
    engine.destroy(gone);
    frames(1);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(stays->activeSelf());
}

TEST_F(DestroyedTargetTest, ReplayingAnAssetWhoseTargetIsGoneSkipsItFromTheStart) {
    const auto asset = parse(kEveryTrack);
    player->play(asset);
    frames(1);
    engine.destroy(gone);
    frames(1);
    player->play(asset);
    runToEnd();
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(PlayerTest, TargetUnloadedByASceneChangeUnderAKeptPlayerIsSkipped) {
    // The player's object survives scene loads; the object its timeline
    // moves belongs to the scene and goes with it.
    engine.keepAlive(&player->gameObject());
    engine.createObject("Shot")->addComponent<SignalProbe>();
    SignalProbe* kept = engine.createObject("KeptProbe")->addComponent<SignalProbe>();
    engine.keepAlive(&kept->gameObject());
    player->play(parse(R"({"duration": 2, "tracks": [
        {"type": "activation", "targetPath": "Shot", "start": 0, "end": 2, "after": "inactive"},
        {"type": "transform", "targetPath": "Shot", "keys": [
            {"time": 0, "position": [0, 0, 0]}, {"time": 2, "position": [4, 0, 0]}]},
        {"type": "signal", "targetPath": "Shot", "time": 1.0, "method": "Ping"},
        {"type": "signal", "targetPath": "KeptProbe", "time": 1.0, "method": "Ping"}]})"));
    runTo(0.5);
    ASSERT_TRUE(engine.loadSceneNow("ArenaPreview")) << engine.lastError();
    ASSERT_EQ(engine.findByPath("Shot"), nullptr);
    ASSERT_TRUE(player->isPlaying()) << "the kept player plays on in the new scene";
    runToEnd();
    EXPECT_EQ(kept->pings, 1);
}

}  // namespace
}  // namespace rh::timeline::test
