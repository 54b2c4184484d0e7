/*
 * Checks how the registry turns a sound name into a clip id on a silent device: a name is looked
 * up as a wav file in the registry's folder, handed to the device on first use and answered from
 * memory after that. Names that cannot be loaded give `kNoClip` and a log entry instead of an
 * exception. Some tests use the default sound folder, others write a temporary one with good and
 * bad files.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace rh::audio {
namespace {

TEST(ClipRegistry, ResolvesGameSoundsByName) {
    NullAudioDevice device;
    ClipRegistry registry(device);
    ClipId bell = registry.get("bell");
    ASSERT_NE(bell, kNoClip);
    EXPECT_EQ(registry.get("bell"), bell);  // loaded once
    EXPECT_TRUE(registry.isLoaded("bell"));
    EXPECT_NE(registry.get("punch2"), bell);
}

TEST(ClipRegistry, MissingNameWarnsOnceAndAnswersNoClip) {
    NullAudioDevice device;
    ClipRegistry registry(device);
    LogCapture log;
    EXPECT_EQ(registry.get("punch9"), kNoClip);
    EXPECT_EQ(registry.get("punch9"), kNoClip);
    EXPECT_FALSE(registry.isLoaded("punch9"));
    int warnings = 0;
    // Counted entry by entry, since a plain search of the log could not tell one warning from two.
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Warning && e.text.find("punch9") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST(ClipRegistry, NamesCannotReachOutsideTheSoundFolder) {
    NullAudioDevice device;
    ClipRegistry registry(device);
    LogCapture log;
    EXPECT_EQ(registry.get("../sounds/bell"), kNoClip);
    EXPECT_EQ(registry.get(""), kNoClip);
}

TEST(ClipRegistry, UnreadableFileGivesNoClip) {
    test::TempDir dir("registry_bad");
    test::WavBytes junk;
    // The tags stand where a wav file has its RIFF header, so the file is found but cannot be
    // read. That is logged as an error, where a missing name is a warning.
    junk.tag("JUNK").tag("JUNK");
    junk.write(dir.path() / "broken.wav");
    NullAudioDevice device;
    ClipRegistry registry(device, dir.path().string());
    LogCapture log;
    EXPECT_EQ(registry.get("broken"), kNoClip);
    EXPECT_TRUE(log.contains("broken.wav", LogLevel::Error));
}

TEST(ClipRegistry, PreloadsEveryReadableWavInItsFolder) {
    test::TempDir dir("registry_preload");
    test::pcmWav(1, 8000, {1, 2, 3}).write(dir.path() / "a.wav");
    test::pcmWav(2, 8000, {1, 2}).write(dir.path() / "b.wav");
    test::WavBytes junk;
    junk.tag("JUNK");
    junk.write(dir.path() / "c.wav");
    test::pcmWav(1, 8000, {1}).write(dir.path() / "notes.txt");
    NullAudioDevice device;
    ClipRegistry registry(device, dir.path().string());
    LogCapture log;
    // Just a.wav and b.wav count: c.wav has no valid header, and notes.txt holds good wav data but
    // is passed over for its extension.
    EXPECT_EQ(registry.preloadAll(), 2);
    EXPECT_TRUE(registry.isLoaded("a"));
    EXPECT_TRUE(registry.isLoaded("b"));
    EXPECT_FALSE(registry.isLoaded("c"));
    EXPECT_FALSE(registry.isLoaded("notes"));
}

}  // namespace
}  // namespace rh::audio
