// Microphone capture from the configured feed: devices, tone, ring position, end, WAV files.
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/audio/AudioTestWorld.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/prefs/TempFolder.h"

namespace sg {
namespace {

using MicrophoneTest = AudioTest;

// A 16-bit PCM WAV file image.
std::vector<unsigned char> Wav(int channels, int rate, const std::vector<int16_t>& samples,
                               int bits = 16, int format = 1) {
    // The header is built from the arguments as given, while the samples are written as 16-bit
    // whatever `bits` says. That lets a test declare 8 bits, format 3 or a rate of 0 and get a
    // file wrong in just that one field.
    std::vector<unsigned char> b;
    // Shifting out the low byte first gives the little-endian order WAV needs on any host: 500
    // becomes F4 01 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 8 + 16 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    u32(36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(static_cast<uint32_t>(format));
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint32_t>(channels * bits / 8));
    u16(static_cast<uint32_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a test opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The fixture sets no microphone source, so the device list is empty. Start must then return null
// with one warning, while End and the queries stay quiet.
TEST_F(MicrophoneTest, NoSourceMeansNoDevicesAndNoCapture) {
    EXPECT_TRUE(Microphone::devices().empty());
    ScopedLogCapture log;
    EXPECT_EQ(Microphone::Start("", true, 10, 44100), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Microphone: there is no microphone device"});
    log.Clear();
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    EXPECT_TRUE(log.entries.empty()) << "ending without a device does nothing";
}

// The tone's phase counts from the first captured sample, so sample i must equal sin(2 pi * 441 *
// i / 44100). At these rates one period is exactly 100 samples.
TEST_F(MicrophoneTest, ToneFillsTheClipWithASineOfItsFrequency) {
    audio().SetMicrophoneSource(MicSourceKind::Tone, 441);
    ASSERT_EQ(Microphone::devices(), std::vector<std::string>{"Microphone"});
    AssetRef<AudioClip> clip = Microphone::Start(Microphone::devices()[0], true, 10, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 441000);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);

    Steps(10);  // 0.2 s
    // 0.2 s * 44100 = 8820 samples. The position is the index of the next sample to be written, so
    // 0 to 8819 are filled.
    ASSERT_EQ(Microphone::GetPosition(""), 8820);
    std::vector<float> got(8820);
    ASSERT_TRUE(clip->GetData(got.data(), 8820, 0));
    for (int i : {0, 25, 100, 1234, 8819})
        EXPECT_NEAR(got[i], std::sin(2 * 3.14159265358979 * 441 * i / 44100.0), 1e-4)
            << "sample " << i;
    // Counts the steps from negative to non-negative. 8820 samples hold 88.2 periods, and the
    // start at sample 0 has no predecessor to rise from, which leaves 88.
    int upward = 0;
    for (size_t i = 1; i < got.size(); ++i)
        if (got[i - 1] < 0 && got[i] >= 0) ++upward;
    EXPECT_EQ(upward, 88) << "441 Hz over 0.2 s";
    float after = 0;
    clip->GetData(&after, 1, 8821);
    EXPECT_EQ(after, 0.0f) << "nothing written past the position yet";
}

// At 1000 Hz a 0.02 s frame captures 20 samples. 25 frames give 500, and 35 more give 1200, which
// wraps to 200 in the ring of 1000.
TEST_F(MicrophoneTest, PositionAdvancesInUnscaledTimeAndWrapsWhenLooping) {
    audio().SetMicrophoneSource(MicSourceKind::Silence);
    AssetRef<AudioClip> clip = Microphone::Start("", true, 1, 1000);
    ASSERT_TRUE(clip);
    world.time().timeScale = 0;  // capture follows real time, not game time
    Steps(25);
    EXPECT_EQ(Microphone::GetPosition(""), 500);
    Steps(35);
    EXPECT_EQ(Microphone::GetPosition(""), 200) << "1.2 s into a 1 s ring";
    EXPECT_TRUE(Microphone::IsRecording(""));
    // 5 s are 5000 samples, exactly five rings, so the position comes back to 200. The capture has
    // to cope with a frame that is longer than its whole clip.
    world.Step(5.0f);  // a long frame skips whole rings
    EXPECT_EQ(Microphone::GetPosition(""), 200);
}

TEST_F(MicrophoneTest, CaptureThatDoesNotLoopStopsWhenTheClipIsFull) {
    audio().SetMicrophoneSource(MicSourceKind::Tone, 50);
    AssetRef<AudioClip> clip = Microphone::Start("", false, 1, 1000);
    ASSERT_TRUE(clip);
    // 49 * 20 = 980 samples, one frame short of full, so the capture must still be running.
    Steps(49);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 980);
    // These frames would bring the total to 1200. The capture ends at 1000 instead, and once it
    // has ended the position reads 0, not the clip's length.
    Steps(11);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    float first = 1;
    clip->GetData(&first, 1, 0);
    EXPECT_EQ(first, 0.0f) << "sample 0 of the tone, not overwritten by a wrap";
    // The last sample must be written before the capture stops. Its expected value is about
    // -0.309, so a slot left at zero would fail.
    float last = 0;
    clip->GetData(&last, 1, 999);
    EXPECT_NEAR(last, std::sin(2 * 3.14159265358979 * 50 * 999 / 1000.0), 1e-4);
}

TEST_F(MicrophoneTest, EndStopsTheCaptureAndKeepsTheClip) {
    audio().SetMicrophoneSource(MicSourceKind::Tone, 100);
    AssetRef<AudioClip> clip = Microphone::Start("", true, 1, 1000);
    Steps(10);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    // A copy, not a reference: the comparison after the next 30 frames would otherwise compare the
    // clip with itself.
    std::vector<float> before = clip->data;
    Steps(30);
    EXPECT_EQ(clip->data, before) << "nothing is written after End";
    // The 10 frames wrote samples 0 to 199. A 100 Hz tone at 1000 Hz crosses zero at every fifth
    // sample, so index 52 is used, where the sine is about 0.95.
    EXPECT_NE(before[52], 0.0f);
    EXPECT_EQ(before[300], 0.0f);
}

TEST_F(MicrophoneTest, ReadingBeforeTheStartWrapsToTheEndOfTheRing) {
    audio().SetMicrophoneSource(MicSourceKind::Tone, 10);
    AssetRef<AudioClip> clip = Microphone::Start("", true, 1, 100);
    Steps(60);  // 1.2 s: the ring holds 0.2..1.2 s
    std::vector<float> window(30);
    // The position is 120 - 100 = 20, so the offset is -10. GetData wraps it to 90 and reads 90 to
    // 99, then 0 to 19, which gives the latest 30 samples in time order.
    ASSERT_TRUE(clip->GetData(window.data(), 30, Microphone::GetPosition("") - 30));
    for (int i = 0; i < 30; ++i) {
        // Index in the whole capture, not in the ring: i = 0 is sample 90, and i = 10 is sample
        // 100, stored at ring index 0.
        int64_t absolute = 120 - 30 + i;
        EXPECT_NEAR(window[i], std::sin(2 * 3.14159265358979 * 10 * absolute / 100.0), 1e-4) << i;
    }
}

TEST_F(MicrophoneTest, StartRejectsUnknownDevicesAndNonsenseSizes) {
    audio().SetMicrophoneSource(MicSourceKind::Silence);
    struct Case {
        const char* device;
        int lengthSec;
        int frequency;
    };
    // In turn: a device name that is not listed, a zero length, a zero rate, a length just over an
    // hour, and an hour at 192000 Hz, which would need 691,200,000 samples.
    const Case cases[] = {
        {"USB Mic", 10, 44100}, {"", 0, 44100}, {"", 10, 0}, {"", 3601, 44100}, {"", 3600, 192000}};
    for (const Case& c : cases) {
        // A new capture for each case, so that exactly one warning can be expected every time.
        ScopedLogCapture log;
        EXPECT_EQ(Microphone::Start(c.device, true, c.lengthSec, c.frequency), nullptr)
            << c.device << c.lengthSec;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_FALSE(Microphone::IsRecording(""));
    }
}

TEST_F(MicrophoneTest, WavFileFeedsItsSamplesMixedToMono) {
    test::TempFolder dir;
    // Stereo at half the capture rate: each file frame covers two capture samples.
    WriteBytes(dir / "voice.wav", Wav(2, 500, {16384, 0, -32768, -32768, 32767, 32767}));
    ScopedLogCapture log;
    audio().SetMicrophoneSource(MicSourceKind::Wav, 0, (dir / "voice.wav").string());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(audio().microphoneSource(), MicSourceKind::Wav);
    AssetRef<AudioClip> clip = Microphone::Start("", true, 1, 1000);
    Steps(1);  // 20 samples
    std::vector<float> got(8);
    clip->GetData(got.data(), 8, 0);
    // Each file frame is the mean of its two channels divided by 32768: (16384 + 0) / 2 / 32768 =
    // 0.25. The positive peak therefore stays just below 1, while -32768 gives exactly -1.
    const float a = 0.25f, b = -1.0f, c = 32767.0f / 32768.0f;
    // Three file frames doubled by the rate make 6 capture samples, so samples 6 and 7 come from
    // the first frame again.
    EXPECT_EQ(got, (std::vector<float>{a, a, b, b, c, c, a, a})) << "the file repeats";
}

// Checks the parser's exact reason for each malformed image first, then how the audio system falls
// back when it is given a file it cannot use.
TEST_F(MicrophoneTest, BadWavFilesWarnAndTheMicrophoneHearsSilence) {
    test::TempFolder dir;
    std::vector<unsigned char> good = Wav(1, 8000, {1000, 2000, 3000});
    // The RIFF header takes 12 bytes and the chunk's name 4, so 18 bytes end in the middle of the
    // chunk's size field.
    std::vector<unsigned char> truncated(
        good.begin(), good.begin() + 18);  // cut inside the format chunk's header
    std::vector<unsigned char> hugeFmt = good;
    // Bytes 16 to 19 hold the size, low byte first. Setting the lower two makes it 65535 in a file
    // of 50 bytes.
    hugeFmt[16] = 0xFF;  // format chunk size far beyond the file
    hugeFmt[17] = 0xFF;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
        {"truncated", truncated, "no format chunk"},
        {"eight-bit", Wav(1, 8000, {1000}, 8), "only 16-bit PCM is supported"},
        {"float", Wav(1, 8000, {1000}, 16, 3), "only 16-bit PCM is supported"},
        {"surround", Wav(6, 8000, {1, 2, 3, 4, 5, 6}),
         "only mono and stereo are supported (6 channels)"},
        {"no rate", Wav(1, 0, {1}), "sample rate 0 is out of range"},
        {"empty data", Wav(1, 8000, {}), "no samples"},
        {"format past the end", hugeFmt, "the format chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        WavData data;
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes.data(), c.bytes.size(), data, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
        // A rejected file must leave no samples behind, so a caller can't pick up part of it.
        EXPECT_TRUE(data.samples.empty()) << c.name;
    }

    // Case 2 is the eight-bit file: it can be read but not used. The second path does not exist,
    // so both kinds of failure take the same fallback.
    WriteBytes(dir / "bad.wav", cases[2].bytes);
    for (std::string path : {(dir / "bad.wav").string(), (dir / "missing.wav").string()}) {
        // A new world for each path keeps one failure from affecting the next. The static
        // Microphone calls below name no world, and the position they report follows this one's
        // Step.
        World fresh;
        ScopedLogCapture log;
        fresh.Service<AudioSystem>().SetMicrophoneSource(MicSourceKind::Wav, 0, path);
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << path;
        // rfind with start 0 can match only at the beginning, so this tests for a prefix. The
        // reason that follows it differs between the two files and is left open.
        EXPECT_EQ(log.Texts(LogLevel::Warning)[0].rfind(
                      "Microphone: cannot use WAV file '" + path + "': ", 0),
                  0u)
            << log.Texts(LogLevel::Warning)[0];
        // The source falls back to silence rather than to no source, so the device stays listed
        // and Start still returns a clip.
        EXPECT_EQ(fresh.Service<AudioSystem>().microphoneSource(), MicSourceKind::Silence);
        AssetRef<AudioClip> clip = Microphone::Start("", true, 1, 1000);
        ASSERT_TRUE(clip) << "the device is still there";
        fresh.Step(0.1f);
        EXPECT_EQ(Microphone::GetPosition(""), 100);
        for (float s : clip->data) ASSERT_EQ(s, 0.0f);
    }
}

// Clip data is interleaved, and the calls mix units: the count is in floats, while the offset and
// the size given to Create are in frames. Here 4 frames of 2 channels make 8 floats, and 4 / 100
// Hz is 0.04 s.
TEST_F(MicrophoneTest, ClipDataReadsAndWritesWrapAround) {
    AssetRef<AudioClip> clip = AudioClip::Create("ring", 4, 2, 100);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 0.04f);
    const float in[] = {1, 2, 3, 4, 5, 6};
    // Frame 3 takes 1 and 2, then writing goes on at frame 0 with 3 and 4 and at frame 1 with 5
    // and 6. Frame 2 stays zero.
    ASSERT_TRUE(clip->SetData(in, 6, 3));  // frames 3, 0, 1
    EXPECT_EQ(clip->data, (std::vector<float>{3, 4, 5, 6, 0, 0, 1, 2}));
    float out[4] = {};
    // Frame -1 is frame 3, so the read returns 1 and 2 and then 3 and 4 from frame 0.
    ASSERT_TRUE(clip->GetData(out, 4, -1));
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1, 2, 3, 4}));

    // A clip with a length but no data reads as silence, overwriting the 1 left in out[0]. With
    // neither length nor data, GetData fails.
    AudioClip lengthOnly;
    lengthOnly.length = 1;
    EXPECT_TRUE(lengthOnly.GetData(out, 4, 0));
    EXPECT_EQ(out[0], 0.0f);
    AudioClip empty;
    EXPECT_FALSE(empty.GetData(out, 4, 0));

    ScopedLogCapture log;
    // 2^30 frames of 2 channels are 2^31 floats, one more than a 32-bit int can hold.
    EXPECT_EQ(AudioClip::Create("huge", 1 << 30, 2, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("none", 0, 1, 44100), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST_F(MicrophoneTest, DumpShowsTheDeviceAndWhetherTheCaptureRunsOrHasEnded) {
    // Takes a new dump on each call and returns a copy of the microphone part, so earlier results
    // keep their values. A missing key makes at() throw, which fails the test.
    auto microphone = [&] {
        nlohmann::json d;
        world.Dump(d);
        return d.at("audio").at("microphone");
    };
    nlohmann::json none = microphone();
    EXPECT_TRUE(none.at("device").is_null());
    EXPECT_EQ(none.at("capture"), "idle");
    EXPECT_EQ(none.at("position"), 0);

    audio().SetMicrophoneSource(MicSourceKind::Tone, 100);
    EXPECT_EQ(microphone().at("device"), "Microphone");
    // Choosing a source makes the device appear but starts nothing: the capture stays idle until
    // Start.
    EXPECT_EQ(microphone().at("capture"), "idle");
    ASSERT_TRUE(Microphone::Start("", true, 1, 1000));
    Steps(10);
    nlohmann::json running = microphone();
    EXPECT_EQ(running.at("capture"), "capturing");
    EXPECT_EQ(running.at("recording"), true);
    EXPECT_EQ(running.at("position"), 200);

    Microphone::End("");
    nlohmann::json ended = microphone();
    // A finished capture is reported as ended, not as idle, so a dump tells it from one that was
    // never started.
    EXPECT_EQ(ended.at("capture"), "ended");
    EXPECT_EQ(ended.at("recording"), false);
    EXPECT_EQ(ended.at("position"), 0);
}

}  // namespace
}  // namespace sg
