/*
 * Pins down the behaviour of the audio device that makes no sound and keeps records instead. Time
 * moves only through `advance()`, so lengths, loops and pauses can be checked exactly and without
 * waiting. One-shots are started and forgotten, with a lasting record of each start and a separate
 * count of those still sounding. Sources are reached by id and keep their clip, playhead and
 * settings until they are destroyed. Pausing holds both kinds, but they differ in what happens to
 * a sound started during the pause.
 */
#include <gtest/gtest.h>

#include "platform/audio/null/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace rh::audio {
namespace {

// Makes a clip of a given length at 8000 Hz. Samples are counted over all channels: 2 s in stereo
// is 16000 frames and 32000 samples. Only the length matters to these tests.
PcmData silence(float seconds, int channels = 1) {
    PcmData pcm;
    pcm.sampleRate = 8000;
    pcm.channels = channels;
    pcm.samples.assign(std::size_t(seconds * 8000.0f) * std::size_t(channels), 0);
    return pcm;
}

// A device with a one-second mono clip and a looping-capable source.
class NullDeviceTest : public ::testing::Test {
protected:
    // Has to stay above the clips: members are initialised in order of declaration, and both clips
    // are added to this device.
    NullAudioDevice device;
    // Named for its length of one second, not for its place in the order.
    ClipId second = device.addClip(silence(1.0f), "one second");
    ClipId music = device.addClip(silence(2.0f, 2), "music");
};

TEST_F(NullDeviceTest, RecordsEachOneShotWithClipPositionAndVolume) {
    device.playOneShot(second, {1.0f, 2.0f, 3.0f}, 0.7f);
    device.playOneShot(music, {-4.0f, 0.0f, 0.5f}, 1.0f);
    ASSERT_EQ(device.oneShots().size(), 2u);
    const OneShotRecord& first = device.oneShots()[0];
    EXPECT_EQ(first.clip, second);
    EXPECT_EQ(first.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(first.volume, 0.7f);
    EXPECT_FALSE(first.paused);
    EXPECT_EQ(device.oneShots()[1].clip, music);
    EXPECT_EQ(device.activeOneShots(), 2);
}

TEST_F(NullDeviceTest, UnknownClipPlaysNothingAndWarns) {
    LogCapture log;
    device.playOneShot(kNoClip, {}, 1.0f);
    // An id the device never gave out is treated like `kNoClip`: a warning, no voice and no
    // record.
    device.playOneShot(999, {}, 1.0f);
    EXPECT_TRUE(device.oneShots().empty());
    EXPECT_EQ(device.activeOneShots(), 0);
    EXPECT_TRUE(log.contains("unknown clip", LogLevel::Warning));
}

TEST_F(NullDeviceTest, EmptyClipIsRefused) {
    LogCapture log;
    EXPECT_EQ(device.addClip(PcmData{8000, 1, {}}, "empty"), kNoClip);
    EXPECT_TRUE(log.contains("empty", LogLevel::Error));
}

TEST_F(NullDeviceTest, OneShotEndsWithItsClip) {
    device.playOneShot(second, {}, 1.0f);
    // At 0.9 s the clip of 1 s still sounds; the next step brings it to 1.1 s and ends it.
    device.advance(0.9f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 1);
    device.advance(0.2f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 0);
    EXPECT_EQ(device.oneShots().size(), 1u);  // the record stays
}

TEST_F(NullDeviceTest, VoicePoolCutsOffTheOldestButRecordsEverything) {
    // Starts eight more than the pool has voices. The active count stops at the pool's size while
    // the records go on growing; the counts are checked, not which voice gave way.
    for (int i = 0; i < kOneShotVoices + 8; ++i) device.playOneShot(second, {float(i), 0, 0}, 1.0f);
    EXPECT_EQ(device.activeOneShots(), kOneShotVoices);
    EXPECT_EQ(device.oneShots().size(), std::size_t(kOneShotVoices + 8));
}

TEST_F(NullDeviceTest, NegativeVolumesCountAsSilence) {
    device.playOneShot(second, {}, -0.5f);
    // Negative values are raised to 0 before they are stored, for the one-shot as well as for the
    // device.
    EXPECT_FLOAT_EQ(device.oneShots()[0].volume, 0.0f);
    device.setVolume(-2.0f);
    EXPECT_FLOAT_EQ(device.volume(), 0.0f);
}

TEST_F(NullDeviceTest, GlobalVolumeIsKeptAndRecordedButDoesNotPause) {
    EXPECT_FLOAT_EQ(device.volume(), 1.0f);
    device.setVolume(0.3f);
    EXPECT_FLOAT_EQ(device.volume(), 0.3f);
    EXPECT_FALSE(device.paused());
    device.playOneShot(second, {}, 1.0f);
    // The record keeps the device's volume at the start beside the one-shot's own, not multiplied
    // into it.
    EXPECT_FLOAT_EQ(device.oneShots()[0].globalVolume, 0.3f);
}

TEST_F(NullDeviceTest, PauseLeavesVolumeAlone) {
    device.setVolume(0.7f);
    device.setPaused(true);
    EXPECT_TRUE(device.paused());
    EXPECT_FLOAT_EQ(device.volume(), 0.7f);
    device.setPaused(false);
    EXPECT_FALSE(device.paused());
}

TEST_F(NullDeviceTest, PauseFreezesPlayingOneShots) {
    device.playOneShot(second, {}, 1.0f);
    device.advance(0.5f);
    device.setPaused(true);
    device.advance(10.0f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 1);  // frozen half-way, not finished
    device.setPaused(false);
    // The 10 s in the pause do not count: 0.5 + 0.6 = 1.1 s of playing time, just over the clip's
    // length.
    device.advance(0.6f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 0);
}

TEST_F(NullDeviceTest, OneShotStartedInAPauseWaitsForItsEnd) {
    device.setPaused(true);
    device.playOneShot(second, {0, 1, 0}, 1.0f);
    ASSERT_EQ(device.oneShots().size(), 1u);
    EXPECT_TRUE(device.oneShots()[0].paused);
    // Half a second of waiting is shorter than the clip, so the one-shot survives the pause. If
    // that time counted as playing, the 0.9 s below would bring it to 1.4 s and end it.
    device.advance(0.5f);
    device.setPaused(false);
    // It starts from its beginning once the pause lifts.
    device.advance(0.9f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 1);
    device.advance(0.2f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 0);
}

TEST_F(NullDeviceTest, OneShotOutlivedByThePauseIsDropped) {
    device.setPaused(true);
    device.playOneShot(second, {}, 1.0f);
    // The pause outlasts the clip of 1 s, so the one-shot is given up. This half shows that
    // lifting the pause is enough to drop it.
    device.advance(1.5f);
    device.setPaused(false);  // no update() in between: still never heard
    EXPECT_EQ(device.activeOneShots(), 0);

    // The same wait, but with `update()` called while still paused, which must drop it as well.
    device.setPaused(true);
    device.playOneShot(second, {}, 1.0f);
    device.advance(1.5f);
    device.update();
    EXPECT_EQ(device.activeOneShots(), 0);
}

TEST_F(NullDeviceTest, NewSourceDefaults) {
    SourceId s = device.createSource();
    ASSERT_NE(s, kNoSource);
    const NullSourceState* state = device.sourceState(s);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->clip, kNoClip);
    EXPECT_FALSE(state->loop);
    EXPECT_TRUE(state->spatial);
    EXPECT_FLOAT_EQ(state->volume, 1.0f);
    EXPECT_FALSE(device.isPlaying(s));
    EXPECT_NE(device.createSource(), s);
}

TEST_F(NullDeviceTest, SourceWithoutClipDoesNotPlay) {
    SourceId s = device.createSource();
    device.play(s);
    EXPECT_FALSE(device.isPlaying(s));
}

struct LoopCase {
    bool loop;
    float after;
    bool playing;
};

TEST_F(NullDeviceTest, SourcePlaysToItsEndOrLoops) {
    // The music lasts 2 s, so 1.9 and 2.1 fall on either side of its end, and 25 s takes the loop
    // round many times.
    const LoopCase cases[] = {
        {false, 1.9f, true},
        {false, 2.1f, false},
        {true, 2.1f, true},
        {true, 25.0f, true},
    };
    for (const LoopCase& c : cases) {
        // A new source for each case, so no playhead or loop setting carries over.
        SourceId s = device.createSource();
        device.setSourceClip(s, music);
        device.setLoop(s, c.loop);
        device.play(s);
        device.advance(c.after);
        // Asked without an `update()` in between: for sources, `advance()` alone brings the
        // playing state up to date.
        EXPECT_EQ(device.isPlaying(s), c.playing) << "loop " << c.loop << " after " << c.after;
        device.destroySource(s);
    }
}

TEST_F(NullDeviceTest, LoopingSourceWrapsItsPlayhead) {
    SourceId s = device.createSource();
    device.setSourceClip(s, music);
    device.setLoop(s, true);
    device.play(s);
    device.advance(5.0f);
    // 5 s into a loop of 2 s is two full rounds and 1 s of the third.
    EXPECT_NEAR(device.sourceState(s)->playhead, 1.0f, 1e-4f);
}

TEST_F(NullDeviceTest, StopAndClipChangeEndPlayback) {
    SourceId s = device.createSource();
    device.setSourceClip(s, music);
    device.setLoop(s, true);
    device.play(s);
    device.stop(s);
    EXPECT_FALSE(device.isPlaying(s));

    device.play(s);
    // A new clip ends playback even on a looping source; it has to be told to play again.
    device.setSourceClip(s, second);
    EXPECT_FALSE(device.isPlaying(s));
    EXPECT_EQ(device.sourceState(s)->clip, second);
}

TEST_F(NullDeviceTest, PausedSourceKeepsPlayingStateAndPosition) {
    SourceId s = device.createSource();
    device.setSourceClip(s, music);
    device.play(s);
    device.advance(0.5f);
    device.setPaused(true);
    device.advance(10.0f);
    // A pause does not count as stopped, so code that asks whether a source plays gets the same
    // answer as before it.
    EXPECT_TRUE(device.isPlaying(s));
    EXPECT_NEAR(device.sourceState(s)->playhead, 0.5f, 1e-4f);
    device.setPaused(false);
    device.advance(1.0f);
    EXPECT_TRUE(device.isPlaying(s));
    // Brings the playing time to 0.5 + 1.0 + 0.6 = 2.1 s, past the end at 2 s.
    device.advance(0.6f);
    EXPECT_FALSE(device.isPlaying(s));
}

TEST_F(NullDeviceTest, SourceToldToPlayDuringPauseStartsAfterIt) {
    device.setPaused(true);
    SourceId s = device.createSource();
    device.setSourceClip(s, music);
    device.play(s);
    EXPECT_TRUE(device.isPlaying(s));
    // Longer than the clip, yet the source is not dropped as a one-shot would be. It starts from 0
    // after the pause, so 1.5 s later it is still inside its 2 s.
    device.advance(5.0f);
    device.setPaused(false);
    device.advance(1.5f);
    EXPECT_TRUE(device.isPlaying(s));
}

TEST_F(NullDeviceTest, SourcePositionVolumeAndTwoDimensionalMode) {
    SourceId s = device.createSource();
    // The order matters: setting a position afterwards undoes this, so a flat source must be made
    // flat after its position is set.
    device.setSourceSpatial(s, false);
    EXPECT_FALSE(device.sourceState(s)->spatial);
    device.setSourcePosition(s, {1, 2, 3});
    EXPECT_TRUE(device.sourceState(s)->spatial);  // a position makes it positional again
    EXPECT_EQ(device.sourceState(s)->position, glm::vec3(1, 2, 3));
    device.setSourceVolume(s, 0.25f);
    EXPECT_FLOAT_EQ(device.sourceState(s)->volume, 0.25f);
}

TEST_F(NullDeviceTest, DestroyedSourceIsGoneAndCallsOnItAreHarmless) {
    SourceId s = device.createSource();
    device.setSourceClip(s, music);
    device.play(s);
    device.destroySource(s);
    EXPECT_EQ(device.sourceState(s), nullptr);
    EXPECT_FALSE(device.isPlaying(s));
    // Calls with a dead id do nothing and must not bring the source back, which the last check
    // confirms.
    device.play(s);
    device.setLoop(s, true);
    device.setSourceVolume(s, 1.0f);
    device.stop(s);
    device.destroySource(s);
    EXPECT_EQ(device.sourceState(s), nullptr);
}

TEST_F(NullDeviceTest, ListenerPoseIsKept) {
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    device.setListener({0, 1.6f, -5}, turned);
    EXPECT_EQ(device.listenerPosition(), glm::vec3(0, 1.6f, -5));
    // For unit quaternions the dot product is 1 when they are equal, which allows for rounding
    // where comparing the parts exactly would not.
    EXPECT_FLOAT_EQ(glm::dot(device.listenerRotation(), turned), 1.0f);
}

TEST_F(NullDeviceTest, ClipInfoDescribesTheClip) {
    const ClipInfo* info = device.clipInfo(music);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "music");
    EXPECT_EQ(info->channels, 2);
    // Frames count once for both channels: 2 s at 8000 Hz is 16000, half the number of samples.
    EXPECT_EQ(info->frames, 16000u);
    EXPECT_FLOAT_EQ(info->seconds, 2.0f);
    EXPECT_EQ(device.clipInfo(kNoClip), nullptr);
}

TEST(AudioDeviceFactory, HeadlessGivesTheNullDevice) {
    auto device = createAudioDevice(true);
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->backendName(), "null");
}

}  // namespace
}  // namespace rh::audio
