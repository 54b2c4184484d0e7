/*
 * Checks WAV reading through its three entry points: parseWav takes bytes, readWavFile decodes a
 * file, and readWavFormat reads only as much as it needs for the format and length. Most inputs
 * are built byte by byte with WavBytes, and a few come from the generated sounds. One table of
 * broken files is run through both parseWav and readWavFormat, so the two must refuse the same
 * files for the same reasons. The device tests then check that NullAudioDevice agrees with the
 * decoder on a clip's length and logs what it refuses.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "WavBytes.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace rh::audio {
namespace {

using test::pcmWav;
using test::WavBytes;

TEST(WavReader, ReadsGeneratedMonoEffect) {
    std::string why;
    auto pcm = readWavFile(ClipRegistry::defaultSoundDirectory() + "/punch1.wav", &why);
    ASSERT_TRUE(pcm) << why;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_GT(pcm->seconds(), 0.1f);
    EXPECT_LT(pcm->seconds(), 1.0f);
}

TEST(WavReader, KeepsSampleValuesAndChannelOrder) {
    // Six interleaved samples in two channels make three frames. Both ends of the 16-bit range are
    // included, so any scaling or clamping would show.
    const std::vector<std::int16_t> samples = {0, -1, 32767, -32768, 1234, -4321};
    auto pcm = parseWav(pcmWav(2, 22050, samples).bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_EQ(pcm->frames(), 3u);
    EXPECT_EQ(pcm->samples, samples);
}

TEST(WavReader, SkipsUnknownChunksIncludingOddSizedOnes) {
    WavBytes w;
    // The size field says 3, but RIFF chunks are padded to an even length, so the reader has to
    // move on by 4. Without the pad byte it would look for the next tag one byte too early.
    w.riffHeader().tag("LIST").u32(3);
    w.bytes.insert(w.bytes.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
    w.fmt(1, 1, 8000, 16).tag("fact").u32(4).u32(2).tag("data").u32(4).samples({100, -100});
    auto pcm = parseWav(w.done().bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{100, -100}));
}

TEST(WavReader, AcceptsExtensibleFormatWithPcmSubtype) {
    WavBytes w;
    // Written by hand because the fmt() helper makes only the 16-byte body. The 40 bytes here are
    // those 16, the 2 of cbSize and the 22 it announces. 0xFFFE says that the real format is in
    // the sub-format, whose first two bytes are 1 for PCM.
    w.riffHeader().tag("fmt ").u32(40).u16(0xFFFE).u16(1).u32(8000).u32(16000).u16(2).u16(16);
    w.u16(22).u16(16).u32(4).u16(1);       // cbSize, valid bits, channel mask, sub-format code...
    w.bytes.insert(w.bytes.end(), 14, 0);  // ...and the rest of the GUID
    w.tag("data").u32(2).samples({7});
    auto pcm = parseWav(w.done().bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{7}));
}

TEST(WavReader, TakesWhatIsThereWhenDataSizeOverstates) {
    WavBytes w;
    // The header promises 1000 bytes but only 6 follow, so the reader must stop at the end of the
    // bytes and give three frames.
    w.riffHeader().fmt(1, 1, 8000, 16).tag("data").u32(1000).samples({1, 2, 3});
    auto pcm = parseWav(w.done().bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), 3u);
}

struct BadWav {
    const char* what;
    WavBytes file;
    const char* reason;  // part of the error text
};

// Each case must be refused for its own reason, so the text is matched as well as the refusal.
// done() patches bytes 4 to 7 and needs a RIFF header in place, which is why the empty file and
// the text file go without it.
std::vector<BadWav> badWavs() {
    std::vector<BadWav> cases;
    cases.push_back({"empty", WavBytes{}, "not a RIFF"});
    cases.push_back({"text file",
                     [] {
                         WavBytes w;
                         // Twelve bytes, as long as a RIFF header, so it is the content and not
                         // the length that gives it away.
                         w.tag("hell").tag("o wo").tag("rld!");
                         return w;
                     }(),
                     "not a RIFF"});
    cases.push_back({"no fmt",
                     [] {
                         WavBytes w;
                         w.riffHeader().tag("data").u32(2).samples({1});
                         return w.done();
                     }(),
                     "no fmt"});
    cases.push_back({"no data",
                     [] {
                         WavBytes w;
                         w.riffHeader().fmt(1, 1, 8000, 16);
                         return w.done();
                     }(),
                     "no data"});
    cases.push_back({"8-bit",
                     [] {
                         WavBytes w;
                         w.riffHeader().fmt(1, 1, 8000, 8).tag("data").u32(2).u16(0);
                         return w.done();
                     }(),
                     "16-bit"});
    cases.push_back({"float",
                     [] {
                         WavBytes w;
                         // This is neither PCM nor 16-bit. The expected reason is "not PCM", so
                         // the format code has to be judged before the sample size.
                         w.riffHeader().fmt(3, 1, 8000, 32).tag("data").u32(4).u32(0);
                         return w.done();
                     }(),
                     "not PCM"});
    cases.push_back({"six channels",
                     [] {
                         WavBytes w;
                         // Twelve bytes are one whole frame of six 16-bit samples, so nothing but
                         // the channel count is out of line.
                         w.riffHeader().fmt(1, 6, 8000, 16).tag("data").u32(12).u32(0).u32(0).u32(0);
                         return w.done();
                     }(),
                     "channels"});
    cases.push_back({"truncated fmt",
                     [] {
                         WavBytes w;
                         // The chunk announces 16 bytes but only 4 follow.
                         w.riffHeader().tag("fmt ").u32(16).u16(1).u16(1);
                         return w.done();
                     }(),
                     "truncated fmt"});
    cases.push_back({"no samples",
                     [] {
                         WavBytes w;
                         // The data chunk is there but empty, which must be told apart from a file
                         // with no data chunk at all.
                         w.riffHeader().fmt(1, 1, 8000, 16).tag("data").u32(0);
                         return w.done();
                     }(),
                     "no samples"});
    cases.push_back({"zero rate",
                     [] {
                         WavBytes w;
                         // No length in seconds can be worked out from a rate of 0.
                         w.riffHeader().fmt(1, 1, 0, 16).tag("data").u32(2).u16(0);
                         return w.done();
                     }(),
                     "sample rate"});
    return cases;
}

TEST(WavReader, RefusesMalformedFilesWithAReason) {
    for (const BadWav& c : badWavs()) {
        std::string why;
        EXPECT_FALSE(parseWav(c.file.bytes, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// A clip is checked and timed from its file's headers alone (the samples are
// read when it first plays): the verdict must be the one decoding gives.
TEST(WavReader, FormatFromHeadersGivesTheVerdictOfDecoding) {
    test::TempDir dir("format");
    for (const BadWav& c : badWavs()) {
        const auto path = dir.path() / "bad.wav";
        // Each pass overwrites the same file, as opening it for writing empties it first.
        c.file.write(path);
        std::string why;
        EXPECT_FALSE(readWavFormat(path.string(), &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    WavBytes w;
    w.riffHeader().tag("LIST").u32(3);
    w.bytes.insert(w.bytes.end(), {'a', 'b', 'c', 0});
    // The chunk claims 1000 bytes, which would be 250 stereo frames, but only 12 are there, which
    // is 3. The header reader must therefore limit the size by the file's real length to agree
    // with the decoder.
    w.fmt(1, 2, 22050, 16).tag("data").u32(1000).samples({1, 2, 3, 4, 5, 6});
    const auto path = dir.path() / "good.wav";
    w.done().write(path);
    const auto format = readWavFormat(path.string());
    const auto pcm = readWavFile(path.string());
    ASSERT_TRUE(format && pcm);
    const auto fifo = dir.path() / "fifo.wav";
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a reader
    // that opened it before checking what it is would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string why;
    EXPECT_FALSE(readWavFormat(fifo.string(), &why)) << "a FIFO is refused before it is read";
    EXPECT_NE(why.find("not a file"), std::string::npos) << why;
    EXPECT_EQ(format->sampleRate, pcm->sampleRate);
    EXPECT_EQ(format->channels, pcm->channels);
    EXPECT_EQ(format->frames, pcm->frames());
}

TEST(WavReader, DeviceWithoutSoundKnowsAClipsLengthWithoutItsSamples) {
    std::string why;
    const std::string path = ClipRegistry::defaultSoundDirectory() + "/punch1.wav";
    auto pcm = readWavFile(path, &why);
    ASSERT_TRUE(pcm) << why;
    NullAudioDevice device;
    const ClipId clip = device.loadClip(path);
    // This has to stop the test on failure, because clipInfo's result is dereferenced next.
    ASSERT_NE(clip, kNoClip);
    EXPECT_EQ(device.clipInfo(clip)->frames, pcm->frames());
    EXPECT_FLOAT_EQ(device.clipInfo(clip)->seconds, pcm->seconds());
}

TEST(WavReader, MissingFileIsAnError) {
    std::string why;
    EXPECT_FALSE(readWavFile("/nonexistent/nothing.wav", &why));
    EXPECT_NE(why.find("cannot open"), std::string::npos);
}

TEST(WavReader, DeviceRefusesMalformedFileAndLogsWhichOne) {
    test::TempDir dir("malformed");
    auto path = dir.path() / "broken.wav";
    WavBytes w;
    // A PCM depth above 16 bits, where the table's own PCM case is below it.
    w.riffHeader().fmt(1, 1, 8000, 24).tag("data").u32(3).u16(0);
    w.done().write(path);

    NullAudioDevice device;
    LogCapture log;
    EXPECT_EQ(device.loadClip(path.string()), kNoClip);
    // The log must name the file as well as the reason, since loadClip itself returns only
    // kNoClip.
    EXPECT_TRUE(log.contains("broken.wav", LogLevel::Error));
    EXPECT_TRUE(log.contains("16-bit", LogLevel::Error));
}

}  // namespace
}  // namespace rh::audio
