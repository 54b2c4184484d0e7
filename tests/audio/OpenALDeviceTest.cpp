// The real backend, through OpenAL Soft's own null output, so it runs on
// machines without a sound card. Skipped when even that cannot open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipRegistry.h"

namespace rh::audio {
namespace {

class OpenALDeviceTest : public ::testing::Test {
protected:
    // ALSOFT_DRIVERS must be set before the device is created, because OpenAL Soft reads it when
    // it starts up. Skipping here also keeps the test bodies from running, so they may use device
    // without a null check.
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        device = createOpenALDevice();
        if (!device) GTEST_SKIP() << "OpenAL Soft's null output is not available";
    }
    ClipId shortClip() {
        PcmData pcm;
        pcm.sampleRate = 22050;
        pcm.channels = 1;
        pcm.samples.assign(1100, 1000);  // 50 ms
        return device->addClip(pcm, "short");
    }
    std::unique_ptr<AudioDevice> device;
};

TEST_F(OpenALDeviceTest, OneShotPlaysAndIsRecycled) {
    EXPECT_STREQ(device->backendName(), "openal");
    ClipId clip = shortClip();
    ASSERT_NE(clip, kNoClip);
    device->setListener({0, 1.7f, -3}, glm::quat(1, 0, 0, 0));
    device->playOneShot(clip, {0, 1, 0}, 0.8f);
    EXPECT_EQ(device->activeOneShots(), 1);
    // The mixer runs in real time; give it well over the clip's length.
    for (int i = 0; i < 100 && device->activeOneShots() > 0; ++i) {
        // At most 100 sleeps of 10 ms, about one second for a 50 ms clip. The bound makes a
        // one-shot that never ends fail the check below instead of hanging the run.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->update();
    }
    EXPECT_EQ(device->activeOneShots(), 0);
}

TEST_F(OpenALDeviceTest, GeneratedMusicLoopsPausesAndStops) {
    ClipRegistry registry(*device);
    ClipId music = registry.get("music3");
    ASSERT_NE(music, kNoClip);
    EXPECT_EQ(device->clipInfo(music)->channels, 2);

    SourceId source = device->createSource();
    device->setSourceClip(source, music);
    // OpenAL positions mono buffers only, so the two-channel music is played as a non-spatial
    // source.
    device->setSourceSpatial(source, false);
    device->setLoop(source, true);
    device->play(source);
    EXPECT_TRUE(device->isPlaying(source));

    device->setPaused(true);
    EXPECT_TRUE(device->isPlaying(source));  // frozen, not stopped
    device->setVolume(0.4f);
    EXPECT_FLOAT_EQ(device->volume(), 0.4f);
    device->setPaused(false);
    EXPECT_TRUE(device->isPlaying(source));

    device->stop(source);
    EXPECT_FALSE(device->isPlaying(source));
    device->destroySource(source);
}

TEST_F(OpenALDeviceTest, OneShotStartedInAPauseIsHeldThenDropped) {
    ClipId clip = shortClip();
    device->setPaused(true);
    device->playOneShot(clip, {}, 1.0f);
    EXPECT_EQ(device->activeOneShots(), 1);
    // 80 ms outlasts the 50 ms clip while the device is still paused. The count must then reach
    // zero before the pause is lifted, so a sound from the pause cannot start late on resume.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    device->update();
    EXPECT_EQ(device->activeOneShots(), 0);
    device->setPaused(false);
}

}  // namespace
}  // namespace rh::audio
